/*
 * Registers the physics component types with the world, then creates the physics system and adds
 * it.
 */
#include "engine/install/system_installs.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_types.h"

namespace engine {

void InstallPhysics(World& world) {
    RegisterPhysicsTypes(world.types);
    world.AddSystem(std::make_unique<PhysicsSystem>(world));
}

} // namespace engine
