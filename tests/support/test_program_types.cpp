#include "app/game_types.h"

#include "tests/support/test_types.h"

namespace game_app {

// The test program runs the tests' example scenes, which hold test types only.
void RegisterGameTypes(engine::TypeRegistry& types) {
    testkit::RegisterTestTypes(types);
}

// Its scenes need no game system.
void InstallGameSystems(engine::World&) {}

std::vector<TypeMenu> GameTypeMenus() {
    return {};
}

} // namespace game_app
