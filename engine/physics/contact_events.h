#pragma once

#include "engine/core/callback.h"
#include "engine/physics/bullet_hooks.h"
#include "engine/physics/contacts.h"
#include "engine/physics/records.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace engine::physics_detail {

class Simulation;

// Turns the touching pairs of each step into enter, stay and leave callbacks. A pair of
// colliders has a lasting record from the step it starts touching to the step it stops, and
// flags on the record say which callbacks a step owes. Records are kept in id order, so the
// callbacks come in the same order on every run.
class ContactEvents {
public:
    // Marks the pairs touching in this step's contact manifolds, keeping those the simulation
    // says qualify, then calls the behaviours: leaves first, then for every touching pair
    // enter (when it started) and stay.
    void Deliver(World& world, Dispatcher& dispatcher, const Simulation& simulation);
    std::size_t pairCount() const { return pairs_.size(); }

private:
    struct PairPoint {
        Vector3 point;
        Vector3 normal; // from b towards a
        float separation;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>; // the ids of a and b
    struct Pair {
        PairKey key;
        ColliderRecord* a = nullptr; // the lower id
        ColliderRecord* b = nullptr;
        bool trigger = false;
        bool started = true;             // touching in this step, not in the one before
        bool stopped = false;            // touching in the step before, not in this one
        std::vector<PairPoint> points{}; // this step's (kept while its manifold is unchanged)
        std::size_t touchedNext = 0;     // the pair touched after it in the last step
    };

    // What a manifold between two whole colliders that qualify was found to stand for, so that
    // while it and the rules stay the same it is matched to its pair without reading the
    // colliders' records again.
    struct ManifoldMemo {
        const btPersistentManifold* manifold = nullptr;
        const btCollisionObject* first = nullptr;
        const btCollisionObject* second = nullptr;
        std::uint64_t rulesVersion = 0; // the simulation's, when it was found
        PairKey key;
    };

    void TouchPairs(Dispatcher& dispatcher, const Simulation& simulation);
    bool KeepUnchanged(std::size_t m, const btPersistentManifold& manifold,
                       const Dispatcher& dispatcher, const Simulation& simulation);
    bool RecallPair(std::size_t m, const btPersistentManifold& manifold,
                    const Simulation& simulation, PairKey& key) const;
    bool FindWholePair(std::size_t m, const btPersistentManifold& manifold,
                       const Simulation& simulation, PairKey& key);
    void TouchPoints(const btPersistentManifold& manifold, const Simulation& simulation);
    Pair& Touch(ColliderRecord& a, ColliderRecord& b);
    void MarkTouched(std::size_t at);
    std::size_t FindPair(const PairKey& key) const;
    void Send(World& world, const Pair& pair, Callback callback);
    // Returns whether any behaviour was called.
    bool SendTo(World& world, const ColliderRecord& self, const ColliderRecord& other,
                const Pair& pair, bool selfIsA, Callback callback);
    void FillContact(const ColliderRecord& self, const ColliderRecord& other, const Pair& pair,
                     bool selfIsA);

    std::vector<Pair> pairs_;         // in key order
    std::vector<ManifoldMemo> memos_; // by manifold index, from the passes before
    std::size_t previous_ = 0;        // the pair touched last in this step, if any
    Contact report_;                  // reused, so a callback costs no allocation
};

} // namespace engine::physics_detail
