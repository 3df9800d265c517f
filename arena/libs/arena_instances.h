#pragma once

#include "engine/core/ref.h"
#include "engine/core/world_system.h"

#include <map>
#include <typeindex>

namespace engine {
class World;
}

// The arena's single-instance controllers, one slot per class and world: the most recently
// created instance of each class wins.
class ArenaInstances : public engine::WorldSystem {
public:
    // Adds the registry to the world on first use.
    static ArenaInstances& Of(engine::World& world);
    // Empty when the world has no registry or no instance of T.
    template <class T> static engine::Ref<T> Latest(const engine::World& world) {
        const ArenaInstances* instances = Find(world);
        if (instances == nullptr) {
            return nullptr;
        }
        const auto found = instances->latest_.find(typeid(T));
        return found == instances->latest_.end() ? nullptr : engine::RefCast<T>(found->second);
    }

    template <class T> void Publish(T& instance) {
        latest_[typeid(T)] = engine::Ref<engine::Entity>(&instance);
    }

private:
    static const ArenaInstances* Find(const engine::World& world);

    std::map<std::type_index, engine::Ref<engine::Entity>> latest_;
};
