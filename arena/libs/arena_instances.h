#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"

#include <cstdint>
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
        ++publications_;
        for (auto& [type, latest] : latest_) {
            if (type == &typeid(T)) {
                latest = engine::Ref<engine::Entity>(&instance);
                return;
            }
        }
        latest_.emplace_back(&typeid(T), engine::Ref<engine::Entity>(&instance));
    }

    // Grows with every Publish, so a remembered answer can tell that it may be out of date.
    std::uint64_t publications() const { return publications_; }

    // Null when the world has no registry yet.
    static const ArenaInstances* Find(const engine::World& world);

private:
    // Four classes publish themselves; a short list compared by type identity beats a map.
    std::vector<std::pair<const std::type_info*, engine::Ref<engine::Entity>>> latest_;
    std::uint64_t publications_ = 0;
};

// Latest<T> as one component asks for it frame after frame: the answer is asked again only
// after some controller has published itself since, so a frame's look-up is one comparison.
template <class T> class RememberedInstance {
public:
    engine::Ref<T> Get(const engine::World& world) {
        if (instances_ == nullptr) {
            instances_ = ArenaInstances::Find(world);
        }
        if (instances_ == nullptr) {
            return nullptr;
        }
        if (seen_ != instances_->publications()) {
            latest_ = ArenaInstances::Latest<T>(world);
            seen_ = instances_->publications();
        }
        return latest_;
    }

private:
    // A world keeps its systems until it goes, and the asking component goes before that.
    const ArenaInstances* instances_ = nullptr;
    std::uint64_t seen_ = 0; // nothing published yet, for which the empty answer is right
    engine::Ref<T> latest_;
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
