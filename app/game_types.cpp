#include "app/game_types.h"

#include "arena/arena_types.h"
#include "bear/bear_types.h"

namespace game_app {

void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterArenaTypes(types);
    RegisterBearTypes(types);
}

} // namespace game_app
