/*
 * Puts the file name on errors from reading and parsing, turning FileTextError and JsonSyntaxError
 * into SceneError, so callers need to handle just one type for both.
 */
#include "engine/scene/json_file.h"

#include "engine/core/file_text.h"
#include "engine/core/json_text.h"
#include "engine/scene/scene_error.h"

namespace engine {

nlohmann::json ParseJsonText(const std::string& text, const std::string& fileName) {
    try {
        return ParseJson(text);
    } catch (const JsonSyntaxError& error) {
        throw SceneError(fileName, error.place(), error.what());
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadFileText(file);
    } catch (const FileTextError& error) {
        // The empty place stands for the file as a whole; SceneError prints it as "/".
        throw SceneError(file.string(), "", error.what());
    }
    return ParseJsonText(text, file.string());
}

} // namespace engine
