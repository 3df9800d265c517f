/*
 * Registers the animation component types with the world before it creates and adds the animation
 * system.
 */
#include "engine/install/system_installs.h"

#include "engine/animation/animation_system.h"
#include "engine/core/world.h"

namespace engine {

void InstallAnimation(World& world) {
    RegisterAnimationTypes(world.types);
    world.AddSystem(std::make_unique<AnimationSystem>(world));
}

} // namespace engine
