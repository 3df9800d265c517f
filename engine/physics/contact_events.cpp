#include "engine/physics/contact_events.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/receivers.h"
#include "engine/physics/simulation.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::physics_detail {

namespace {

// The contact solver leaves noise of up to a few 1e-5 in the other axes of a face's normal
// (a capsule against a box); a wall that faces along Z reports a normal whose x is exactly 0.
// `sign` turns it around in the same pass: building the vector once keeps it out of memory.
Vector3 CleanNormal(const btVector3& normal, float sign) {
    constexpr float kNoise = 1e-4f;
    const auto clean = [sign](float component) {
        return (std::abs(component) < kNoise ? 0.0f : component) * sign;
    };
    const Vector3 kept(clean(normal.x()), clean(normal.y()), clean(normal.z()));
    // Dividing by a length of exactly 1 changes nothing, and most normals come so.
    return SqrMagnitude(kept) == 1.0f ? kept : Normalize(kept);
}

bool Present(const ColliderRecord& record) {
    return record.collider != nullptr && record.collider->enabledInTree();
}

// The collider of an object that carries exactly one, else null.
ColliderRecord* SingleCollider(const btCollisionObject& object) {
    if (static_cast<ObjectRole>(object.getUserIndex()) == ObjectRole::Collider) {
        return static_cast<ColliderRecord*>(object.getUserPointer());
    }
    return static_cast<const BodyRecord*>(object.getUserPointer())->single;
}

// Whether a behaviour of the collider's object or of its body's object overrides the callback.
bool Answers(const ColliderRecord& record, Callback callback) {
    const RigidBody* body = record.rigidBody();
    return record.collider->object().Receives(callback) ||
           (body != nullptr && body->object().Receives(callback));
}

Vector3 BodyVelocity(const ColliderRecord& record) {
    return record.body != nullptr ? FromBt(record.body->rigid->getLinearVelocity()) : Vector3();
}

// The pass is bound by memory: manifolds, Bullet's objects and our records lie all over the
// heap, so the lines of a manifold a few ahead are asked for early.
constexpr int kLookAhead = 4;

// Addresses only, nothing of the manifold is read: its points and what follows them (the
// bodies and the point count).
void PrefetchPoints(const btPersistentManifold& manifold) {
    const btManifoldPoint* points = &manifold.getContactPoint(0);
    for (int p = 0; p < MANIFOLD_CACHE_SIZE; ++p) {
        __builtin_prefetch(&points[p].m_positionWorldOnB);
        __builtin_prefetch(&points[p].m_index1);
    }
    __builtin_prefetch(points + MANIFOLD_CACHE_SIZE);
}

// Where a collision object keeps its user pointer, found once from a real one.
std::ptrdiff_t UserPointerOffset() {
    struct Probe : btCollisionObject {
        std::ptrdiff_t Offset() const {
            return reinterpret_cast<const char*>(&m_userObjectPointer) -
                   reinterpret_cast<const char*>(this);
        }
    };
    static const std::ptrdiff_t offset = Probe().Offset();
    return offset;
}

// Asked for once the manifold has arrived: the line of each object that holds its user pointer.
void PrefetchObjects(const btPersistentManifold& manifold) {
    const std::ptrdiff_t offset = UserPointerOffset();
    __builtin_prefetch(reinterpret_cast<const char*>(manifold.getBody0()) + offset);
    __builtin_prefetch(reinterpret_cast<const char*>(manifold.getBody1()) + offset);
}

// Asked for once the objects have arrived: our records behind them.
void PrefetchRecords(const btPersistentManifold& manifold) {
    __builtin_prefetch(manifold.getBody0()->getUserPointer());
    __builtin_prefetch(manifold.getBody1()->getUserPointer());
}

// Asked for once a body's record has arrived: the collider record of a single-shaped body.
void PrefetchSingles(const btPersistentManifold& manifold) {
    for (const btCollisionObject* object : {manifold.getBody0(), manifold.getBody1()}) {
        if (static_cast<ObjectRole>(object->getUserIndex()) == ObjectRole::Body) {
            __builtin_prefetch(static_cast<const BodyRecord*>(object->getUserPointer())->single);
        }
    }
}

} // namespace

void ContactEvents::Gather(btDispatcher& dispatcher, const Simulation& simulation) {
    current_.clear();
    contacts_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        // Steps apart, so each prefetch finds the lines the one before asked for.
        if (m + 3 * kLookAhead < manifolds) {
            PrefetchPoints(*dispatcher.getManifoldByIndexInternal(m + 3 * kLookAhead));
        }
        if (m + 2 * kLookAhead < manifolds) {
            PrefetchObjects(*dispatcher.getManifoldByIndexInternal(m + 2 * kLookAhead));
        }
        if (m + kLookAhead < manifolds) {
            PrefetchRecords(*dispatcher.getManifoldByIndexInternal(m + kLookAhead));
        }
        if (m + kLookAhead / 2 < manifolds) {
            PrefetchSingles(*dispatcher.getManifoldByIndexInternal(m + kLookAhead / 2));
        }
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        // Only a body's compound shape has more than one collider to tell apart.
        ColliderRecord* only0 = SingleCollider(object0);
        ColliderRecord* only1 = SingleCollider(object1);
        const ColliderRecord* lastA = nullptr;
        const ColliderRecord* lastB = nullptr;
        bool lastQualified = false;
        const std::size_t manifoldStart = current_.size();
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            ColliderRecord* first =
                only0 != nullptr ? only0 : ResolveCollider(object0, point.m_index0);
            ColliderRecord* second =
                only1 != nullptr ? only1 : ResolveCollider(object1, point.m_index1);
            if (first == nullptr || second == nullptr || first == second) {
                continue;
            }
            const bool trigger = first->trigger || second->trigger;
            if (trigger && point.getDistance() > 0.0f) {
                continue; // triggers report overlaps, not near misses
            }
            if (first != lastA || second != lastB) {
                lastA = first;
                lastB = second;
                lastQualified = simulation.Qualifies(*first, *second);
            }
            if (!lastQualified) {
                continue;
            }
            const bool ordered = first->id < second->id;
            ColliderRecord* a = ordered ? first : second;
            ColliderRecord* b = ordered ? second : first;
            Pair* pair = nullptr;
            for (std::size_t i = manifoldStart; i < current_.size(); ++i) {
                if (current_[i].a == a && current_[i].b == b) {
                    pair = &current_[i];
                }
            }
            if (pair == nullptr) {
                current_.push_back(
                    {a, b, a->id, b->id, trigger, static_cast<std::uint32_t>(contacts_.size()), 0});
                pair = &current_.back();
            }
            if (pair->firstContact + pair->contactCount != contacts_.size()) {
                continue; // contacts of one pair stay together; a stray extra point is dropped
            }
            // Filled in place: a copied Vector3 stalls on being read back as one word.
            ManifoldContact& contact = contacts_.emplace_back();
            contact.point =
                FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = CleanNormal(point.m_normalWorldOnB, ordered ? 1.0f : -1.0f); // b → a
            contact.separation = point.getDistance();
            ++pair->contactCount;
        }
    }
}

// One pair per pair of colliders, its contacts together, in id order.
void ContactEvents::Merge() {
    // Bullet keeps its manifolds in a steady order, so the pairs often come sorted already.
    if (!std::is_sorted(current_.begin(), current_.end())) {
        std::stable_sort(current_.begin(), current_.end());
    }
    const auto repeated =
        std::adjacent_find(current_.begin(), current_.end(),
                           [](const Pair& x, const Pair& y) { return x.SameColliders(y); });
    if (repeated == current_.end()) {
        return; // each pair's contacts are already together
    }
    mergedContacts_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        const Pair& pair = current_[i];
        const auto first = static_cast<std::uint32_t>(mergedContacts_.size());
        const auto source = contacts_.begin() + pair.firstContact;
        if (kept > 0 && current_[kept - 1].SameColliders(pair)) {
            mergedContacts_.insert(mergedContacts_.end(), source, source + pair.contactCount);
            current_[kept - 1].contactCount += pair.contactCount;
            continue;
        }
        mergedContacts_.insert(mergedContacts_.end(), source, source + pair.contactCount);
        current_[kept] = pair;
        current_[kept].firstContact = first;
        ++kept;
    }
    current_.resize(kept);
    contacts_.swap(mergedContacts_);
}

void ContactEvents::Deliver(World& world, btDispatcher& dispatcher, const Simulation& simulation) {
    Gather(dispatcher, simulation);
    Merge();

    isNew_.assign(current_.size(), true);
    std::size_t now = 0;
    for (const Pair& before : previous_) {
        while (now < current_.size() && current_[now] < before) {
            ++now;
        }
        if (now < current_.size() && current_[now].SameColliders(before)) {
            isNew_[now] = false;
        } else {
            const Pair ended{before.a, before.b, before.aId, before.bId, before.trigger, 0, 0};
            Send(world, ended,
                 before.trigger ? Callback::OnOverlapLeave : Callback::OnContactLeave);
        }
    }
    for (std::size_t i = 0; i < current_.size(); ++i) {
        if (i + 2 * kLookAhead < current_.size()) {
            PrefetchColliders(current_[i + 2 * kLookAhead]);
        }
        if (i + kLookAhead < current_.size()) {
            PrefetchParties(current_[i + kLookAhead]);
        }
        const Pair& pair = current_[i];
        if (isNew_[i]) {
            Send(world, pair, pair.trigger ? Callback::OnOverlapEnter : Callback::OnContactEnter);
        }
        Send(world, pair, pair.trigger ? Callback::OnOverlapStay : Callback::OnContactStay);
    }
    previous_.swap(current_);
}

// Like the manifolds, the components behind a pair are asked for a few pairs ahead.
void ContactEvents::PrefetchColliders(const Pair& pair) {
    __builtin_prefetch(pair.a->collider);
    __builtin_prefetch(pair.b->collider);
}

void ContactEvents::PrefetchParties(const Pair& pair) {
    for (const ColliderRecord* record : {pair.a, pair.b}) {
        if (record->collider != nullptr) {
            __builtin_prefetch(&record->collider->object());
        }
        if (record->body != nullptr) {
            __builtin_prefetch(record->body->body);
            __builtin_prefetch(&record->body->rigid->getLinearVelocity());
        }
    }
}

void ContactEvents::Send(World& world, const Pair& pair, Callback callback) {
    if (!Present(*pair.a) || !Present(*pair.b)) {
        return; // a collider that left takes its pairs with it, silently
    }
    const bool called = SendTo(world, *pair.a, *pair.b, pair, true, callback);
    if (called && (!Present(*pair.a) || !Present(*pair.b))) {
        return; // a's behaviours took one of the two away
    }
    if (Answers(*pair.b, callback)) {
        SendTo(world, *pair.b, *pair.a, pair, false, callback);
    }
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
    SceneObject& own = self.collider->object();
    RigidBody* body = self.rigidBody();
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
    for (std::uint32_t i = 0; i < pair.contactCount; ++i) {
        const ManifoldContact& contact = contacts_[pair.firstContact + i];
        report.points.push_back({contact.point, selfIsA ? contact.normal : -contact.normal,
                                 self.collider, other.collider, contact.separation});
    }
}

} // namespace engine::physics_detail
