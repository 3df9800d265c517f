#include "app/game_types.h"

#include "arena/arena_types.h"
#include "bear/bear_types.h"
#include "engine/testkit/test_types.h"

namespace game_app {

void RegisterGameTypes(engine::TypeRegistry& types) {
    engine::testkit::RegisterTestTypes(types);
    RegisterArenaTypes(types);
    RegisterBearTypes(types);
}

} // namespace game_app
