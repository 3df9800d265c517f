#include "app/game_types.h"

#include "engine/testkit/test_types.h"

#ifdef GAME_HAS_ARENA
#include "arena/arena_types.h"
#endif
#ifdef GAME_HAS_BEAR
#include "bear/bear_types.h"
#endif
#ifdef GAME_HAS_TRIGGERBOX
#include "triggerbox/triggerbox_types.h"
#endif
#ifdef GAME_HAS_PICKUPS
#include "pickups/pickups_types.h"
#endif
#ifdef GAME_HAS_WORLD
#include "world/world_types.h"
#endif
#ifdef GAME_HAS_MENUS
#include "menus/menus_types.h"
#endif
#ifdef GAME_HAS_ADS
#include "ads/ads_types.h"
#endif

namespace game_app {

void RegisterGameTypes(engine::TypeRegistry& types) {
    engine::testkit::RegisterTestTypes(types);
#ifdef GAME_HAS_ARENA
    RegisterArenaTypes(types);
#endif
#ifdef GAME_HAS_BEAR
    RegisterBearTypes(types);
#endif
#ifdef GAME_HAS_TRIGGERBOX
    RegisterTriggerboxTypes(types);
#endif
#ifdef GAME_HAS_PICKUPS
    RegisterPickupsTypes(types);
#endif
#ifdef GAME_HAS_WORLD
    RegisterWorldTypes(types);
#endif
#ifdef GAME_HAS_MENUS
    RegisterMenusTypes(types);
#endif
#ifdef GAME_HAS_ADS
    RegisterAdsTypes(types);
#endif
}

} // namespace game_app
