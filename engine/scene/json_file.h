#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

// The JSON of a file's text; a syntax error is a SceneError naming the line and column.
nlohmann::json ParseJsonText(const std::string& text, const std::string& fileName);
// Reads and parses a whole file; a missing file is a SceneError too.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

} // namespace engine
