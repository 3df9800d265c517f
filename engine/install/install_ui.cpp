/*
 * Registers the UI component types with the world, then adds the UI system.
 */
#include "engine/install/system_installs.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InstallUi(World& world) {
    RegisterUiTypes(world.types);
    world.AddSystem(std::make_unique<UiSystem>(world));
}

} // namespace engine
