#pragma once

namespace engine {
class TypeRegistry;
class World;
} // namespace engine

namespace game_app {

// Registers the component types of every game library this program is built with. Each program
// links its own definition: game_types.cpp for the game.
void RegisterGameTypes(engine::TypeRegistry& types);

// Adds the systems of the game libraries (the advertising network) and their types, once the
// engine is installed.
void InstallGameSystems(engine::World& world);

} // namespace game_app
