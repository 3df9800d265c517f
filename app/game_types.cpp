/*
 * Gathers the game libraries behind three calls: one registers component types, one adds the
 * advertising system to a world, and one builds the trigger-box menus from the shared component
 * list.
 */
#include "app/game_types.h"

#include "ads/network/ad_network_system.h"
#include "arena/arena_types.h"
#include "bear/bear_types.h"
#include "menus/menu_types.h"
#include "platformer/platformer_types.h"
#include "triggerbox/component/component_list.h"
#include "triggerbox/triggerbox_types.h"
#include "world/world_types.h"

namespace game_app {

void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterArenaTypes(types);
    RegisterBearTypes(types);
    RegisterMenuTypes(types);
    RegisterPlatformerTypes(types);
    RegisterTriggerBoxTypes(types);
    RegisterWorldTypes(types);
}

void InstallGameSystems(engine::World& world) {
    // Passing no network selects the local test network. This call also registers the advert
    // components, which is why the registration function above does not mention them.
    InstallAds(world);
}

std::vector<TypeMenu> GameTypeMenus() {
    const Quillon::ComponentList& triggerBoxes = Quillon::ComponentList::Instance();
    return {{"conditions", triggerBoxes.conditionNames}, {"responses", triggerBoxes.responseNames}};
}

} // namespace game_app
