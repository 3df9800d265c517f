/*
 * Answers ray and sphere queries in two stages: Bullet's broad phase trees supply candidate
 * objects by their bounding boxes, then each collider on a candidate is tested exactly in its own
 * space. WalkRay finds the candidates for both ray casts and TestRay filters and tests their
 * colliders; CastNearest feeds the distance of an accepted hit back into the walk as its limit,
 * while CastRayAll keeps the limit fixed and sorts what it gathers. FindInSphere takes its
 * candidates from a box query instead. Collider ids settle the order wherever distance does not.
 */
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/ray_tests.h"
#include "engine/physics/simulation.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr float kRayReach = 1.0e6f; // world units; stands in for an unlimited ray

// A ray without direction gets a reach of 0, which both casts treat as hitting nothing. An
// infinite maxDistance is cut to kRayReach, keeping the limit finite.
float ReachOf(const Simulation::RayQuery& query) {
    if (SqrMagnitude(query.ray.direction) == 0.0f) {
        return 0.0f;
    }
    return std::min(query.maxDistance, kRayReach);
}

// Every collider a Bullet object carries, with its pose in the world.
template <class F> void ForEachCollider(const btCollisionObject& object, F&& visit) {
    if (static_cast<ObjectRole>(object.getUserIndex()) == ObjectRole::Collider) {
        visit(*static_cast<const ColliderRecord*>(object.getUserPointer()),
              object.getWorldTransform());
        return;
    }
    const auto& body = *static_cast<const BodyRecord*>(object.getUserPointer());
    for (const ColliderRecord* solid : body.solids) {
        // A solid's pose is stored relative to its body, so the two are combined: with an
        // unrotated body at (10, 0, 0), a solid at (0, 2, 0) is tested at (10, 2, 0).
        visit(*solid,
              object.getWorldTransform() * ToBt(solid->localPosition, solid->localRotation));
    }
}

// The colliders of one object that the ray hits within the limit, each handed to `found`.
template <class F>
void TestRay(const btCollisionObject& object, const Simulation::RayQuery& query, float limit,
             F&& found) {
    ForEachCollider(object, [&](const ColliderRecord& record, const btTransform& pose) {
        // The layer is read from the game object at query time, not from the layer kept in the
        // record.
        if (record.collider == nullptr || !query.mask.Contains(record.collider->object().layer()) ||
            (record.trigger && !query.hitTriggers)) {
            return;
        }
        // The transpose of a rotation is its inverse. The direction is only rotated, never moved
        // or scaled, so a distance found in local space also holds along the world ray, and the
        // hit point below can be taken from the original ray.
        const btMatrix3x3 toLocal = pose.getBasis().transpose();
        const Vector3 origin = FromBt(pose.invXform(ToBt(query.ray.origin)));
        const Vector3 direction = FromBt(toLocal * ToBt(query.ray.direction));
        ShapeRayHit shapeHit;
        if (!RayShape(record.size, origin, direction, limit, shapeHit)) {
            return;
        }
        RayHit hit;
        hit.distance = shapeHit.distance;
        hit.point = query.ray.GetPoint(shapeHit.distance);
        hit.normal = FromBt(pose.getBasis() * ToBt(shapeHit.normal));
        hit.collider = record.collider;
        hit.rigidBody = record.rigidBody();
        hit.transform = &record.reportedObject().transform();
        found(record, hit);
    });
}

// Adapts a callable to Bullet's box query. It keeps only a reference, so the callable must outlive
// it; FindInSphere holds its visitor in a named local for that reason.
template <class F> class BoxCandidates : public btBroadphaseAabbCallback {
public:
    explicit BoxCandidates(F& visit) : visit_(visit) {}
    bool process(const btBroadphaseProxy* proxy) override {
        visit_(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    F& visit_;
};

} // namespace

// Bullet's own ray walk keeps the length it started with; this one reads the limit again at
// every branch, so a hit prunes everything behind it. It goes straight down the nearer side
// of each branch to find that hit early, leaving only the farther side on the stack. The
// stack is kept from cast to cast, so a cast allocates nothing.
template <class F> void Simulation::WalkRay(const Ray& ray, const float& limit, F&& visit) const {
    const btVector3 from = ToBt(ray.origin);
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        // An axis the ray does not move along gets a huge value instead of a division by zero. A
        // component of -2 gives an inverse of -0.5 and a sign of 1, which makes the slab test
        // start from the upper bound on that axis.
        inverse[i] = ray.direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / ray.direction[i];
        signs[i] = inverse[i] < 0.0f ? 1 : 0;
    }
    // Branches that start exactly at the limit stay in, so ties are settled by id, not by
    // the shape of the trees.
    const auto entry = [&](const btDbvtNode* node, float& t) {
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        return btRayAabb2(from, inverse, signs, bounds, t, 0.0f, BT_LARGE_FLOAT) && t <= limit;
    };
    // The stack is shared by all casts of this simulation, so a visitor must not start another
    // cast: that would clear the branches still waiting here.
    rayStack_.clear();
    // The broad phase keeps its objects in more than one tree. Their roots share one stack and one
    // limit, so a hit in one tree can rule out branches of another.
    for (const btDbvt& tree : broadphase_->m_sets) {
        float t = 0.0f;
        if (tree.m_root != nullptr && entry(tree.m_root, t)) {
            rayStack_.push_back({tree.m_root, t});
        }
    }
    while (!rayStack_.empty()) {
        RayBranch branch = rayStack_.back();
        rayStack_.pop_back();
        // The limit may have changed since this branch was pushed. A branch entered at 7 under a
        // limit of 10 is dropped here if the limit stands at 5 when it is popped.
        while (branch.entry <= limit && !branch.node->isleaf()) {
            RayBranch children[2];
            int count = 0;
            for (const btDbvtNode* child : branch.node->childs) {
                float t = 0.0f;
                if (entry(child, t)) {
                    children[count++] = {child, t};
                }
            }
            // The ray can cross a parent's box and miss both children; the node left in branch is
            // then not a leaf, so the check after the loop skips it.
            if (count == 0) {
                break;
            }
            if (count == 2) {
                const bool firstNearer = children[0].entry <= children[1].entry;
                rayStack_.push_back(children[firstNearer ? 1 : 0]);
                branch = children[firstNearer ? 0 : 1];
            } else {
                branch = children[0];
            }
        }
        if (branch.entry <= limit && branch.node->isleaf()) {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(branch.node->data);
            visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
    }
}

bool Simulation::CastNearest(const RayQuery& query, RayHit& hit) const {
    float limit = ReachOf(query);
    // Written as a negation so that a NaN distance is turned away along with zero and negative
    // ones.
    if (!(limit > 0.0f)) {
        return false;
    }
    bool found = false;
    std::uint64_t foundId = 0;
    WalkRay(query.ray, limit, [&](const btCollisionObject& object) {
        TestRay(object, query, limit, [&](const ColliderRecord& record, const RayHit& candidate) {
            // Of two hits at the same distance the collider that joined first wins.
            if (found && candidate.distance == limit && record.id > foundId) {
                return;
            }
            hit = candidate;
            limit = candidate.distance;
            foundId = record.id;
            found = true;
        });
    });
    return found;
}

std::vector<RayHit> Simulation::CastRayAll(const RayQuery& query) const {
    const float limit = ReachOf(query);
    if (!(limit > 0.0f)) {
        return {};
    }
    std::vector<std::pair<std::uint64_t, RayHit>> found;
    WalkRay(query.ray, limit, [&](const btCollisionObject& object) {
        TestRay(object, query, limit, [&](const ColliderRecord& record, const RayHit& hit) {
            found.emplace_back(record.id, hit);
        });
    });
    // Equal distances fall back to the id, so the result does not depend on the walk: hits at 2.0
    // from ids 7 and 3 come out as 3, then 7.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    std::vector<RayHit> hits;
    hits.reserve(found.size());
    for (const auto& [id, hit] : found) {
        hits.push_back(hit);
    }
    return hits;
}

std::vector<Collider*> Simulation::FindInSphere(Vector3 center, float radius, LayerMask mask,
                                                bool hitTriggers) const {
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    const auto visit = [&](const btCollisionObject& object) {
        ForEachCollider(object, [&](const ColliderRecord& record, const btTransform& pose) {
            // The box query also returns colliders near the cube's corners. With radius 1, a tiny
            // one offset by (0.9, 0.9, 0.9) lies inside the box but about 1.56 away, and this
            // exact test rejects it.
            if (record.collider != nullptr && mask.Contains(record.collider->object().layer()) &&
                (!record.trigger || hitTriggers) &&
                SphereOverlapsShape(record.size, FromBt(pose.invXform(ToBt(center))), radius)) {
                found.emplace_back(record.id, record.collider);
            }
        });
    };
    BoxCandidates candidates(visit);
    const btVector3 reach(radius, radius, radius);
    broadphase_->aabbTest(ToBt(center) - reach, ToBt(center) + reach, candidates);
    // Sorting by id gives the promised order and must come before unique, which removes only
    // neighbouring duplicates.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> colliders;
    for (const auto& [id, collider] : found) {
        colliders.push_back(collider);
    }
    return colliders;
}

} // namespace engine::physics_detail
