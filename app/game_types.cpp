#include "app/game_types.h"

#include "ads/network/ad_network_system.h"
#include "arena/arena_types.h"
#include "bear/bear_types.h"
#include "menus/menu_types.h"
#include "platformer/platformer_types.h"

namespace game_app {

void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterArenaTypes(types);
    RegisterBearTypes(types);
    RegisterMenuTypes(types);
    RegisterPlatformerTypes(types);
}

void InstallGameSystems(engine::World& world) {
    InstallAds(world);
}

} // namespace game_app
