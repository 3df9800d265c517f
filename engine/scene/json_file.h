#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

// The JSON of a file's text; a syntax error is a SceneError naming the line and column.
nlohmann::json ParseJsonText(const std::string& text, const std::string& fileName);
// Reads and parses a whole file; a missing file, one that is not a plain file or one above
// the file size limit is a SceneError too, the last refused before it is read.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

} // namespace engine
