#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/ray_tests.h"
#include "engine/physics/simulation.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr float kRayReach = 1.0e6f; // world units; stands in for an unlimited ray

// Every collider a Bullet object carries, with its pose in the world.
template <class F> void ForEachCollider(const btCollisionObject& object, F&& visit) {
    if (static_cast<ObjectRole>(object.getUserIndex()) == ObjectRole::Collider) {
        visit(*static_cast<const ColliderRecord*>(object.getUserPointer()),
              object.getWorldTransform());
        return;
    }
    const auto& body = *static_cast<const BodyRecord*>(object.getUserPointer());
    for (const ColliderRecord* solid : body.solids) {
        visit(*solid,
              object.getWorldTransform() * ToBt(solid->localPosition, solid->localRotation));
    }
}

class RayCandidates : public btBroadphaseRayCallback {
public:
    RayCandidates(btVector3 direction, float length,
                  std::function<void(const btCollisionObject&)> visit)
        : visit_(std::move(visit)) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit_(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::function<void(const btCollisionObject&)> visit_;
};

class BoxCandidates : public btBroadphaseAabbCallback {
public:
    explicit BoxCandidates(std::function<void(const btCollisionObject&)> visit)
        : visit_(std::move(visit)) {}
    bool process(const btBroadphaseProxy* proxy) override {
        visit_(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::function<void(const btCollisionObject&)> visit_;
};

} // namespace

void Simulation::TestRay(const btCollisionObject& object, const RayQuery& query, float& limit,
                         std::vector<std::pair<std::uint64_t, RayHit>>& hits) const {
    ForEachCollider(object, [&](const ColliderRecord& record, const btTransform& pose) {
        if (record.collider == nullptr || !query.mask.Contains(record.collider->object().layer) ||
            (record.trigger && !query.hitTriggers)) {
            return;
        }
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
        if (query.nearestOnly) {
            limit = shapeHit.distance;
            hits.clear();
        }
        hits.emplace_back(record.id, hit);
    });
}

std::vector<RayHit> Simulation::CastRay(const RayQuery& query) const {
    const float length = std::min(query.maxDistance, kRayReach);
    if (!(length > 0.0f) || SqrMagnitude(query.ray.direction) == 0.0f) {
        return {};
    }
    const btVector3 from = ToBt(query.ray.origin);
    const btVector3 direction = ToBt(query.ray.direction);
    std::vector<std::pair<std::uint64_t, RayHit>> found;
    float limit = length;
    RayCandidates candidates(direction, length, [&](const btCollisionObject& object) {
        TestRay(object, query, limit, found);
    });
    broadphase_->rayTest(from, from + direction * length, candidates);

    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    std::vector<RayHit> hits;
    for (const auto& [id, hit] : found) {
        hits.push_back(hit);
        if (query.nearestOnly) {
            break;
        }
    }
    return hits;
}

std::vector<Collider*> Simulation::FindInSphere(Vector3 center, float radius, LayerMask mask,
                                                bool hitTriggers) const {
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    BoxCandidates candidates([&](const btCollisionObject& object) {
        ForEachCollider(object, [&](const ColliderRecord& record, const btTransform& pose) {
            if (record.collider != nullptr && mask.Contains(record.collider->object().layer) &&
                (!record.trigger || hitTriggers) &&
                SphereOverlapsShape(record.size, FromBt(pose.invXform(ToBt(center))), radius)) {
                found.emplace_back(record.id, record.collider);
            }
        });
    });
    const btVector3 reach(radius, radius, radius);
    broadphase_->aabbTest(ToBt(center) - reach, ToBt(center) + reach, candidates);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> colliders;
    for (const auto& [id, collider] : found) {
        colliders.push_back(collider);
    }
    return colliders;
}

} // namespace engine::physics_detail
