#include "engine/physics/contact_events.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/receivers.h"
#include "engine/physics/simulation.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {

// The normal of a contact point, turned to point from b towards a. The contact solver leaves
// noise of up to a few 1e-5 in the other axes of a face's normal (a capsule against a box);
// a wall that faces along Z reports a normal whose x is exactly 0.
Vector3 NormalTowardsA(const btVector3& normalOnB, bool aIsBodyA) {
    constexpr float kNoise = 1e-4f;
    const float sign = aIsBodyA ? 1.0f : -1.0f;
    const auto clean = [sign](float component) {
        return (std::abs(component) < kNoise ? 0.0f : component) * sign;
    };
    return Normalize(Vector3(clean(normalOnB.x()), clean(normalOnB.y()), clean(normalOnB.z())));
}

constexpr std::size_t kNoPair = std::numeric_limits<std::size_t>::max();

bool Present(const ColliderRecord& record) {
    return record.collider != nullptr && record.collider->enabledInTree();
}

Vector3 BodyVelocity(const ColliderRecord& record) {
    return record.body != nullptr ? FromBt(record.body->rigid->getLinearVelocity()) : Vector3();
}

} // namespace

void ContactEvents::Deliver(World& world, Dispatcher& dispatcher, const Simulation& simulation) {
    // Every pair counts as stopped until this step's manifolds show it still touching.
    for (Pair& pair : pairs_) {
        pair.started = false;
        pair.stopped = true;
    }
    TouchPairs(dispatcher, simulation);

    for (Pair& pair : pairs_) {
        if (pair.stopped) {
            pair.points.clear();
            Send(world, pair, pair.trigger ? Callback::OnOverlapLeave : Callback::OnContactLeave);
        }
    }
    std::erase_if(pairs_, [](const Pair& pair) { return pair.stopped; });
    for (const Pair& pair : pairs_) {
        if (pair.started) {
            Send(world, pair, pair.trigger ? Callback::OnOverlapEnter : Callback::OnContactEnter);
        }
        Send(world, pair, pair.trigger ? Callback::OnOverlapStay : Callback::OnContactStay);
    }
}

void ContactEvents::TouchPairs(Dispatcher& dispatcher, const Simulation& simulation) {
    previous_ = kNoPair;
    memos_.resize(static_cast<std::size_t>(dispatcher.getNumManifolds()));
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (!KeepUnchanged(static_cast<std::size_t>(m), manifold, dispatcher, simulation)) {
            TouchPoints(manifold, simulation);
        }
    }
    dispatcher.EndEventPass();
}

// Most manifolds lie between resting bodies and the ground, which Bullet leaves alone: a pair
// of two whole objects whose manifold has not changed since the last pass keeps its points.
// Anything else (a new pair, a body of several colliders) is read point by point.
bool ContactEvents::KeepUnchanged(std::size_t m, const btPersistentManifold& manifold,
                                  const Dispatcher& dispatcher, const Simulation& simulation) {
    if (dispatcher.MayHaveChanged(*manifold.getBody0()) ||
        dispatcher.MayHaveChanged(*manifold.getBody1())) {
        return false;
    }
    PairKey key;
    if (!RecallPair(m, manifold, simulation, key) && !FindWholePair(m, manifold, simulation, key)) {
        return false;
    }
    const std::size_t at = FindPair(key);
    if (at == pairs_.size() || pairs_[at].key != key || !pairs_[at].stopped) {
        return false;
    }
    MarkTouched(at);
    return true;
}

// Bullet keeps its manifolds in the same order from step to step, so the memo at the same
// index is nearly always this manifold's; it holds while the manifold joins the same two
// objects and nothing the pair rules read has changed.
bool ContactEvents::RecallPair(std::size_t m, const btPersistentManifold& manifold,
                               const Simulation& simulation, PairKey& key) const {
    const ManifoldMemo& memo = memos_[m];
    if (memo.manifold != &manifold || memo.first != manifold.getBody0() ||
        memo.second != manifold.getBody1() || memo.rulesVersion != simulation.rulesVersion()) {
        return false;
    }
    key = memo.key;
    return true;
}

// The pair of a manifold between two objects of one collider each, if the pair qualifies;
// remembered for the passes after.
bool ContactEvents::FindWholePair(std::size_t m, const btPersistentManifold& manifold,
                                  const Simulation& simulation, PairKey& key) {
    ManifoldMemo& memo = memos_[m];
    memo.manifold = nullptr;
    ColliderRecord* first = SoleCollider(*manifold.getBody0());
    ColliderRecord* second = SoleCollider(*manifold.getBody1());
    if (first == nullptr || second == nullptr || first == second) {
        return false;
    }
    ColliderRecord& a = first->id < second->id ? *first : *second;
    ColliderRecord& b = first->id < second->id ? *second : *first;
    if (!simulation.Qualifies(a, b)) {
        return false;
    }
    key = {a.id, b.id};
    memo = {&manifold, manifold.getBody0(), manifold.getBody1(), simulation.rulesVersion(), key};
    return true;
}

// A body's Bullet object carries all of its solid colliders, so each point of a manifold is
// traced back to the two colliders it lies between.
void ContactEvents::TouchPoints(const btPersistentManifold& manifold,
                                const Simulation& simulation) {
    // The previous point's pair, which the points of a manifold nearly always share; valid
    // until the next Touch.
    Pair* pair = nullptr;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        ColliderRecord* first = ResolveCollider(*manifold.getBody0(), point.m_index0);
        ColliderRecord* second = ResolveCollider(*manifold.getBody1(), point.m_index1);
        if (first == nullptr || second == nullptr || first == second) {
            continue;
        }
        const bool trigger = first->trigger || second->trigger;
        if (trigger && point.getDistance() > 0.0f) {
            continue; // triggers report overlaps, not near misses
        }
        const bool ordered = first->id < second->id;
        ColliderRecord& a = ordered ? *first : *second;
        ColliderRecord& b = ordered ? *second : *first;
        if (pair == nullptr || pair->a != &a || pair->b != &b) {
            pair = simulation.Qualifies(a, b) ? &Touch(a, b) : nullptr;
        }
        if (pair == nullptr) {
            continue;
        }
        pair->trigger = trigger;
        pair->points.push_back(
            {FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
             NormalTowardsA(point.m_normalWorldOnB, ordered), point.getDistance()});
    }
}

// The lasting record of a pair touching in this step, its points read afresh; a new one has
// started.
ContactEvents::Pair& ContactEvents::Touch(ColliderRecord& a, ColliderRecord& b) {
    const PairKey key{a.id, b.id};
    const std::size_t at = FindPair(key);
    if (at == pairs_.size() || pairs_[at].key != key) {
        pairs_.insert(pairs_.begin() + static_cast<std::ptrdiff_t>(at), Pair{key, &a, &b});
    } else if (pairs_[at].stopped) {
        pairs_[at].points.clear(); // the last pass's
    }
    MarkTouched(at);
    return pairs_[at];
}

void ContactEvents::MarkTouched(std::size_t at) {
    if (previous_ < pairs_.size()) {
        pairs_[previous_].touchedNext = at;
    }
    previous_ = at;
    pairs_[at].stopped = false;
}

// Where the pair of the key is, or belongs. Bullet walks its manifolds in the same order every
// step, so it is most often the pair that came after the previous one the step before; that
// index is a hint only, checked against the key.
std::size_t ContactEvents::FindPair(const PairKey& key) const {
    const std::size_t hint = previous_ < pairs_.size() ? pairs_[previous_].touchedNext : 0;
    if (hint < pairs_.size() && pairs_[hint].key == key) {
        return hint;
    }
    const auto at =
        std::lower_bound(pairs_.begin(), pairs_.end(), key,
                         [](const Pair& pair, const PairKey& wanted) { return pair.key < wanted; });
    return static_cast<std::size_t>(at - pairs_.begin());
}

void ContactEvents::Send(World& world, const Pair& pair, Callback callback) {
    if (!world.EverReceives(callback)) {
        return; // spares looking at both colliders of every resting pair
    }
    if (!Present(*pair.a) || !Present(*pair.b)) {
        return; // a collider that left takes its pairs with it, silently
    }
    const bool called = SendTo(world, *pair.a, *pair.b, pair, true, callback);
    if (called && (!Present(*pair.a) || !Present(*pair.b))) {
        return; // a's behaviours took one of the two away
    }
    SendTo(world, *pair.b, *pair.a, pair, false, callback);
}

bool ContactEvents::SendTo(World& world, const ColliderRecord& self, const ColliderRecord& other,
                           const Pair& pair, bool selfIsA, Callback callback) {
    const char* name = CallbackName(callback);
    Collider& otherCollider = *other.collider;
    bool called = false;
    bool filled = false;
    const auto call = [&](Behaviour& behaviour) {
        if (called && (!Present(self) || !Present(other))) {
            return; // an earlier callback took one of the two away
        }
        called = true;
        world.Guard(behaviour, name, [&] {
            switch (callback) {
            case Callback::OnOverlapEnter:
                return behaviour.OnOverlapEnter(otherCollider);
            case Callback::OnOverlapStay:
                return behaviour.OnOverlapStay(otherCollider);
            case Callback::OnOverlapLeave:
                return behaviour.OnOverlapLeave(otherCollider);
            default:
                break;
            }
            if (!filled) {
                FillContact(self, other, pair, selfIsA);
                filled = true;
            }
            if (callback == Callback::OnContactEnter) {
                behaviour.OnContactEnter(report_);
            } else if (callback == Callback::OnContactStay) {
                behaviour.OnContactStay(report_);
            } else {
                behaviour.OnContactLeave(report_);
            }
        });
    };
    // Read before any call: once the collider is gone, its body may be too.
    SceneObject& own = self.collider->object();
    const RigidBody* body = self.rigidBody();
    SceneObject* bodyObject = body != nullptr ? &body->object() : nullptr;
    ForEachReceiver(own, callback, call);
    if (bodyObject != nullptr && bodyObject != &own && (!called || Present(self))) {
        ForEachReceiver(*bodyObject, callback, call);
    }
    return called;
}

void ContactEvents::FillContact(const ColliderRecord& self, const ColliderRecord& other,
                                const Pair& pair, bool selfIsA) {
    Contact& report = report_;
    report.collider = other.collider;
    report.rigidBody = other.rigidBody();
    report.object = &other.reportedObject();
    report.transform = &report.object->transform();
    report.relativeVelocity = BodyVelocity(self) - BodyVelocity(other);
    report.points.clear();
    for (const PairPoint& contact : pair.points) {
        report.points.push_back({contact.point, selfIsA ? contact.normal : -contact.normal,
                                 self.collider, other.collider, contact.separation});
    }
}

} // namespace engine::physics_detail
