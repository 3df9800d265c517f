#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game_app {

// The whole state of a world for tests and reviewers: clocks, scenes, every object with its
// unique path, placement and components with all their fields, the log and the preferences.
nlohmann::json DumpState(const engine::World& world);

} // namespace game_app
