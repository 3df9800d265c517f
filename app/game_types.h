#pragma once

namespace engine {
class TypeRegistry;
class World;
} // namespace engine

namespace game_app {

// Registers the component types of every game library this program is built with, and the
// engine's test types used by the example scenes of the tests.
void RegisterGameTypes(engine::TypeRegistry& types);

// Adds the systems of the game libraries (the advertising network) and their types, once the
// engine is installed.
void InstallGameSystems(engine::World& world);

} // namespace game_app
