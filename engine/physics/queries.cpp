#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/ray_tests.h"
#include "engine/physics/receivers.h"
#include "engine/physics/simulation.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr float kRayReach = 1.0e6f;    // world units; stands in for an unlimited ray
constexpr int kControllerPasses = 4;   // slides per Move
constexpr float kStillMotion = 1e-12f; // squared world units; less is no motion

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

// ---- character controllers ----

namespace {

// The nearest solid surface a controller's capsule runs into, facing against the motion.
class ControllerSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    ControllerSweep(const Simulation& simulation, const ColliderRecord& self, const btVector3& from,
                    const btVector3& to)
        : ClosestConvexResultCallback(from, to), simulation_(simulation), self_(self),
          motion_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return &object != self_.object.get();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        const int child =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = ResolveCollider(*result.m_hitCollisionObject, child);
        if (normal.dot(motion_) >= 0.0f || record == nullptr ||
            !simulation_.Blocks(*record, self_)) {
            return m_closestHitFraction;
        }
        hit = record;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    ColliderRecord* hit = nullptr;

private:
    const Simulation& simulation_;
    const ColliderRecord& self_;
    btVector3 motion_;
};

MoveSides SideOf(Vector3 normal, float slopeLimitDegrees) {
    const float walkable = std::cos(slopeLimitDegrees * kDeg2Rad);
    if (normal.y >= walkable) {
        return MoveSides::Below;
    }
    return normal.y <= -walkable ? MoveSides::Above : MoveSides::Sides;
}

} // namespace

bool Simulation::Blocks(const ColliderRecord& other, const ColliderRecord& controller) const {
    return other.collider != nullptr && !other.trigger &&
           &other.collider->object() != &controller.collider->object() &&
           !layers.Ignored(other.collider->object().layer, controller.collider->object().layer);
}

MoveSides Simulation::Move(CharacterController& controller, Vector3 motion) {
    ColliderRecord* self = controller.record_;
    Transform& transform = controller.transform();
    if (self == nullptr || self->object == nullptr) {
        transform.SetPosition(transform.position() + motion);
        return MoveSides::None;
    }
    struct Hit {
        ColliderRecord* record;
        Vector3 point;
        Vector3 normal;
        float travelled;
    };
    std::vector<Hit> hits;
    const Vector3 start = controller.WorldCenter();
    Vector3 position = start;
    Vector3 remaining = motion;
    float travelled = 0.0f;
    const float skin = std::max(controller.skin, 0.0f);
    MoveSides flags = MoveSides::None;
    const auto& capsule = static_cast<const btConvexShape&>(*self->shape);

    for (int pass = 0; pass < kControllerPasses && SqrMagnitude(remaining) > kStillMotion; ++pass) {
        const btVector3 from = ToBt(position);
        const btVector3 to = ToBt(position + remaining);
        ControllerSweep sweep(*this, *self, from, to);
        bullet_->convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), sweep);
        const float length = Magnitude(remaining);
        if (!sweep.hasHit()) {
            position += remaining;
            travelled += length;
            break;
        }
        const Vector3 along = remaining / length;
        const float reach = std::max(0.0f, sweep.m_closestHitFraction * length - skin);
        position += along * reach;
        travelled += reach;
        const Vector3 normal = Normalize(FromBt(sweep.m_hitNormalWorld));
        hits.push_back({sweep.hit, FromBt(sweep.m_hitPointWorld), normal, travelled});
        flags = flags | SideOf(normal, controller.maxSlope);
        const Vector3 rest = along * (length - reach);
        remaining = rest - normal * Dot(rest, normal);
    }

    transform.SetPosition(transform.position() + (position - start));
    self->syncedPosition = controller.WorldCenter();
    const btTransform pose = ToBt(self->syncedPosition, self->syncedRotation);
    self->object->setWorldTransform(pose);

    const Vector3 direction = Normalize(motion);
    for (const Hit& hit : hits) {
        if (hit.record->collider == nullptr) {
            continue;
        }
        ControllerHit report;
        report.controller = &controller;
        report.collider = hit.record->collider;
        report.rigidBody = hit.record->rigidBody();
        report.object = &hit.record->reportedObject();
        report.transform = &report.object->transform();
        report.point = hit.point;
        report.normal = hit.normal;
        report.motionDirection = direction;
        report.motionLength = hit.travelled;
        ForEachReceiver(controller.object(), Callback::OnControllerHit, [&](Behaviour& behaviour) {
            world_.Guard(behaviour, "OnControllerHit", [&] { behaviour.OnControllerHit(report); });
        });
    }
    return flags;
}

} // namespace engine::physics_detail
