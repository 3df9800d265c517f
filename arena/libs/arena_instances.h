#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"

#include <typeinfo>
#include <utility>
#include <vector>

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
        // Slots are keyed by the exact class, so the stored entity is a T.
        for (const auto& [type, latest] : instances->latest_) {
            if (type == &typeid(T)) {
                return engine::Ref<T>(static_cast<T*>(latest.Get()));
            }
        }
        return nullptr;
    }

    template <class T> void Publish(T& instance) {
        for (auto& [type, latest] : latest_) {
            if (type == &typeid(T)) {
                latest = engine::Ref<engine::Entity>(&instance);
                return;
            }
        }
        latest_.emplace_back(&typeid(T), engine::Ref<engine::Entity>(&instance));
    }

private:
    static const ArenaInstances* Find(const engine::World& world);

    // Four classes publish themselves; a short list compared by type identity beats a map.
    std::vector<std::pair<const std::type_info*, engine::Ref<engine::Entity>>> latest_;
};

// The class-wide "instance" of a single-instance controller T as a field of every T, so
// scene files and the state dump see it: reading it gives the latest published instance,
// writing a live one publishes it.
template <class T> class PublishedInstance {
public:
    engine::Ref<T> publishedInstance() const {
        return ArenaInstances::Latest<T>(static_cast<const T&>(*this).world());
    }
    void SetPublishedInstance(engine::Ref<T> latest) {
        if (T* instance = latest.Get()) {
            ArenaInstances::Of(instance->world()).Publish(*instance);
        }
    }

    static void DescribeInstance(engine::TypeBuilder<T>& t) {
        t.template Property<engine::Ref<T>>("instance", &T::publishedInstance,
                                            &T::SetPublishedInstance);
    }
};
