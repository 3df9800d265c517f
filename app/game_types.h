#pragma once

namespace engine {
class TypeRegistry;
}

namespace game_app {

// Registers the component types of every game library this program is built with, and the
// engine's test types used by the example scenes of the tests.
void RegisterGameTypes(engine::TypeRegistry& types);

} // namespace game_app
