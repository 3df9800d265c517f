#pragma once

#include "engine/core/callback.h"
#include "engine/physics/contacts.h"
#include "engine/physics/records.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <cstdint>
#include <vector>

namespace engine {
class World;
}

namespace engine::physics_detail {

class Simulation;

// Turns the touching pairs of each step into enter, stay and exit callbacks. Pairs are kept
// in id order, so the callbacks come in the same order on every run.
class ContactEvents {
public:
    // Reads the touching pairs of the step from Bullet's contact manifolds, keeping those the
    // simulation says qualify, then calls the behaviours: exits first, then for every touching
    // pair enter (when new) and stay.
    void Deliver(World& world, btDispatcher& dispatcher, const Simulation& simulation);
    std::size_t pairCount() const { return previous_.size(); }

private:
    struct Pair {
        ColliderRecord* a; // the lower id
        ColliderRecord* b;
        std::uint64_t aId; // kept here, so sorting reads no record
        std::uint64_t bId;
        bool trigger;
        std::uint32_t firstContact; // range in contacts_, from a's side
        std::uint32_t contactCount;
        bool operator<(const Pair& other) const {
            return aId != other.aId ? aId < other.aId : bId < other.bId;
        }
        bool SameColliders(const Pair& other) const { return a == other.a && b == other.b; }
    };
    struct ManifoldContact {
        Vector3 point;
        Vector3 normal; // from b towards a
        float separation;
    };

    void Gather(btDispatcher& dispatcher, const Simulation& simulation);
    void Merge();
    static void PrefetchColliders(const Pair& pair);
    static void PrefetchParties(const Pair& pair);
    void Send(World& world, const Pair& pair, Callback callback);
    // Returns whether any behaviour was called.
    bool SendTo(World& world, const ColliderRecord& self, const ColliderRecord& other,
                const Pair& pair, bool selfIsA, Callback callback);
    void FillContact(const ColliderRecord& self, const ColliderRecord& other, const Pair& pair,
                     bool selfIsA);

    std::vector<Pair> current_;
    std::vector<bool> isNew_;
    std::vector<Pair> previous_;
    std::vector<ManifoldContact> contacts_;
    std::vector<ManifoldContact> mergedContacts_;
    Contact report_; // reused, so a callback costs no allocation
};

} // namespace engine::physics_detail
