#include "engine/scene/json_file.h"

#include "engine/scene/scene_error.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::string LineAndColumn(const std::string& text, std::size_t byte) {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

nlohmann::json ParseJsonText(const std::string& text, const std::string& fileName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        std::string what = error.what();
        // Keep the parser's own explanation, without its error-number preamble.
        const std::size_t detail = what.find("syntax error");
        if (detail != std::string::npos) {
            what = what.substr(detail);
        }
        throw SceneError(fileName, LineAndColumn(text, error.byte),
                         "expected valid JSON (" + what + ")");
    } catch (const nlohmann::json::exception& error) {
        // Numbers too large for any number type end the parse without a position.
        throw SceneError(fileName, "", "expected valid JSON (" + std::string(error.what()) + ")");
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw SceneError(file.string(), "", "cannot open the file");
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), file.string());
}

} // namespace engine
