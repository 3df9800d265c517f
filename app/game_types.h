#pragma once

namespace engine {
class TypeRegistry;
}

namespace game_app {

// Registers the component types of every game library this program is built with. Each program
// links its own definition: game_types.cpp for the game.
void RegisterGameTypes(engine::TypeRegistry& types);

} // namespace game_app
