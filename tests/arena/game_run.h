#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace arena_test {

// Runs the game program headless on a scene and returns its state dump. The scene is a
// file name under tests/arena/data or a scene name of the asset folder.
// The input script is a file under tests/arena/data or assets/, or empty.
nlohmann::json RunGame(const std::string& scene, int frames, int seed = 1,
                       const std::string& input = "");

// The dumped object with this path; fails the test when there is none.
const nlohmann::json& ObjectAt(const nlohmann::json& dump, const std::string& path);
// All dumped objects whose path starts with the prefix.
std::vector<const nlohmann::json*> ObjectsUnder(const nlohmann::json& dump,
                                                const std::string& prefix);
// The fields of the first component of this type on a dumped object; fails when there is none.
const nlohmann::json& FieldsOf(const nlohmann::json& object, const std::string& type);
// Log lines containing the fragment.
std::vector<std::string> LogLines(const nlohmann::json& dump, const std::string& fragment);

} // namespace arena_test
