#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class World;
}

namespace game_app {

// The whole state of a world for tests and reviewers: clocks, scenes, every object with its
// unique path, placement and components with all their fields and, for the engine's own
// types, what they are doing now ("state"), the scene's lighting, the log and the preferences.
// A path joins the names from the root with "/"; in a name, each backslash, "/" and "[" gets a
// backslash before it, and a name that repeats an earlier sibling's gets "[n]" appended. Every
// text is valid UTF-8: bytes that are not are written as \xNN.
// As JSON text: compact with an indent below 0 (a trace line), else indented by that many spaces.
std::string DumpStateText(const engine::World& world, int indent = -1);
// The same, read back as a JSON value.
nlohmann::json DumpState(const engine::World& world);

} // namespace game_app
