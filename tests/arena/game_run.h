#pragma once

#include "tests/support/game_program.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace arena_test {

using test_support::GameResult;
using test_support::GameRun; // its scene may also name a file of tests/arena/data

// Runs the game program and returns its final state dump (and trace); throws when it fails.
GameResult RunGame(const GameRun& run);

// A file of tests/arena/data, or a scene of the asset folder by name.
std::filesystem::path DataFile(const std::string& name);
// Writes JSON to a fresh temporary file that is removed at the end of the test program.
std::filesystem::path TempJson(const nlohmann::json& data, const std::string& stem);

// A test scene with some objects, found by their file ids, moved to new positions.
using Moves = std::vector<std::pair<std::string, std::vector<float>>>;
std::filesystem::path SceneVariant(const std::string& base, const Moves& moves);

// Touch input: a stroke presses at a point, drags to further points at their times, then
// lifts where it last was. Times are seconds since the start.
struct Stroke {
    int touch;
    float start;
    std::vector<float> press;
    std::vector<std::pair<float, std::vector<float>>> moves;
    float end;
};
// A press and release at one point, 0.05 s long.
Stroke Tap(int touch, float start, const std::vector<float>& at);
std::filesystem::path TouchScript(const std::vector<Stroke>& strokes);

// Where the overlay's sticks rest, in screen units; their bases are 100 units wide.
inline const std::vector<float> kNavigator{200.0f, 180.0f};
inline const std::vector<float> kAttacker{1080.0f, 180.0f};

// The dumped object with this path; fails the test when there is none.
const nlohmann::json& ObjectAt(const nlohmann::json& dump, const std::string& path);
bool HasObject(const nlohmann::json& dump, const std::string& path);
// All dumped objects whose path starts with the prefix.
std::vector<const nlohmann::json*> ObjectsUnder(const nlohmann::json& dump,
                                                const std::string& prefix);
// The fields of the first component of this type on a dumped object; fails when there is none.
const nlohmann::json& FieldsOf(const nlohmann::json& object, const std::string& type);
// The root object of the player's unit.
const nlohmann::json& PlayerOf(const nlohmann::json& dump);
// The objects right below a parent path whose names start with `name` (repeats get "[n]").
std::vector<const nlohmann::json*>
ChildrenNamed(const nlohmann::json& dump, const std::string& parent, const std::string& name);
// The unit roots under UnitsContainer.
std::vector<const nlohmann::json*> UnitsOf(const nlohmann::json& dump);
// Log lines at a level ("info", "warning", "error").
std::vector<std::string> LogLines(const nlohmann::json& dump, const std::string& level);
// A dumped 3-vector.
std::vector<float> Vec(const nlohmann::json& value);

} // namespace arena_test
