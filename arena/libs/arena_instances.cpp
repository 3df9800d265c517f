/*
 * Finds a world's registry of published controllers; Of creates it when missing, while Find leaves
 * the world as it is.
 */
#include "arena/libs/arena_instances.h"

#include "engine/core/world.h"

ArenaInstances& ArenaInstances::Of(engine::World& world) {
    if (ArenaInstances* existing = world.GetSystem<ArenaInstances>()) {
        return *existing;
    }
    return world.AddSystem(std::make_unique<ArenaInstances>());
}

const ArenaInstances* ArenaInstances::Find(const engine::World& world) {
    return world.GetSystem<ArenaInstances>();
}
