#pragma once

#include <nlohmann/json.hpp>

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
nlohmann::json DumpState(const engine::World& world);

} // namespace game_app
