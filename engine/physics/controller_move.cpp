// How a character controller moves: sweeps of its capsule that slide along what they meet,
// climb steps up to its step height, refuse slopes steeper than its limit and keep it on the
// ground while it walks down slopes and stairs.
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/receivers.h"
#include "engine/physics/simulation.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr int kControllerPasses = 4;     // slides per Move
constexpr float kStillMotion = 1e-12f;   // squared world units; less is no motion
constexpr float kLeastClimb = 1e-4f;     // world units a step must rise to count
constexpr float kStepProbeAhead = 0.05f; // world units past a step's edge its top is looked for

// The nearest solid surface a controller's capsule runs into, facing against the motion.
class ControllerSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    ControllerSweep(const Simulation& simulation, const ColliderRecord& self, const btVector3& from,
                    const btVector3& to)
        : ClosestConvexResultCallback(from, to), simulation_(simulation), self_(self),
          motion_(to - from) {}

    // Triggers and other colliders that cannot stop the controller are left out before Bullet
    // works out a cast against them, which costs most inside a volume.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (&object == self_.object.get()) {
            return false;
        }
        if (static_cast<ObjectRole>(object.getUserIndex()) != ObjectRole::Collider) {
            return true;
        }
        return simulation_.Blocks(*static_cast<const ColliderRecord*>(object.getUserPointer()),
                                  self_);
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

struct SurfaceHit {
    ColliderRecord* record;
    Vector3 point;
    Vector3 normal;
    float travelled;
};

// Where one sweep ended: `reach` along the motion, kept `skin` short of what it hit.
struct SweepResult {
    bool hit = false;
    float reach = 0.0f;
    float gap = 0.0f; // distance to the surface hit
    SurfaceHit surface{};
};

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// One Move of one controller.
class ControllerMove {
public:
    ControllerMove(const Simulation& simulation, btCollisionWorld& bullet, ColliderRecord& self,
                   const CharacterController& controller)
        : simulation_(simulation), bullet_(bullet), self_(self),
          capsule_(static_cast<const btConvexShape&>(*self.shape)),
          skin_(std::max(controller.skin, 0.0f)),
          stepHeight_(std::max(controller.stepHeight, 0.0f)),
          halfTotal_(self.size.halfHeight + self.size.radius),
          walkable_(std::cos(controller.maxSlope * kDeg2Rad)) {}

    // Slides the capsule from its centre along the motion; true when it may climb steps.
    Vector3 Slide(Vector3 position, Vector3 motion, bool mayStep) {
        Vector3 remaining = motion;
        bool stepped = false;
        for (int pass = 0; pass < kControllerPasses && SqrMagnitude(remaining) > kStillMotion;
             ++pass) {
            const float length = Magnitude(remaining);
            const Vector3 along = remaining / length;
            const SweepResult sweep = Sweep(position, remaining);
            position += along * sweep.reach;
            travelled_ += sweep.reach;
            if (!sweep.hit) {
                break;
            }
            Note(sweep.surface);
            const Vector3 rest = along * (length - sweep.reach);
            if (mayStep && !stepped && SideOf(sweep.surface.normal) == MoveSides::Sides &&
                SqrMagnitude(Flat(rest)) > kStillMotion &&
                ClimbStep(position, Flat(rest), sweep.surface)) {
                stepped = true;
                remaining = Vector3(0.0f, std::min(rest.y, 0.0f), 0.0f);
                continue;
            }
            remaining = SlideAlong(rest, sweep.surface.normal);
        }
        return position;
    }

    // After a walk that lost the ground: down onto a walkable surface within the step height.
    Vector3 KeepGrounded(Vector3 position) {
        const SweepResult down = Sweep(position, {0.0f, -(stepHeight_ + skin_), 0.0f});
        if (down.hit && SideOf(down.surface.normal) == MoveSides::Below) {
            position.y -= down.reach;
            Note(down.surface);
        }
        return position;
    }

    MoveSides sides() const { return sides_; }
    const std::vector<SurfaceHit>& hits() const { return hits_; }

private:
    MoveSides SideOf(Vector3 normal) const {
        if (normal.y >= walkable_) {
            return MoveSides::Below;
        }
        return normal.y <= -walkable_ ? MoveSides::Above : MoveSides::Sides;
    }

    // Sweeps a skin further than the motion, so a move never ends closer than the skin to a
    // surface: the shapes stay apart and Bullet never has to work out a penetration.
    SweepResult Sweep(Vector3 from, Vector3 motion) const {
        SweepResult result;
        const float length = Magnitude(motion);
        if (length * length <= kStillMotion) {
            return result;
        }
        const float probe = length + skin_;
        const btVector3 start = ToBt(from);
        const btVector3 end = ToBt(from + motion / length * probe);
        ControllerSweep sweep(simulation_, self_, start, end);
        bullet_.convexSweepTest(&capsule_, btTransform(btQuaternion::getIdentity(), start),
                                btTransform(btQuaternion::getIdentity(), end), sweep);
        result.reach = length;
        if (!sweep.hasHit()) {
            return result;
        }
        result.gap = sweep.m_closestHitFraction * probe;
        if (result.gap - skin_ >= length) {
            return result;
        }
        result.hit = true;
        result.reach = std::max(0.0f, result.gap - skin_);
        result.surface = {sweep.hit, FromBt(sweep.m_hitPointWorld),
                          Normalize(FromBt(sweep.m_hitNormalWorld)), 0.0f};
        return result;
    }

    // What is left of the motion after meeting a surface. Walkable ground keeps the motion's
    // ground speed and drops its fall, so gravity never slides a controller down a slope it
    // may stand on; a surface too steep to walk is met as an upright wall, so walking into it
    // never climbs.
    Vector3 SlideAlong(Vector3 rest, Vector3 normal) const {
        const MoveSides side = SideOf(normal);
        if (side == MoveSides::Below && rest.y <= 0.0f) {
            const Vector3 flat = Flat(rest);
            return flat + Vector3(0.0f, -Dot(flat, normal) / normal.y, 0.0f);
        }
        const Vector3 slid = rest - normal * Dot(rest, normal);
        if (side == MoveSides::Sides && slid.y > std::max(rest.y, 0.0f)) {
            const Vector3 wall = Normalize(Flat(normal));
            return rest - wall * Dot(rest, wall);
        }
        return slid;
    }

    // A side hit whose point lies within the step height above the ground, with walkable
    // ground on top of it: up above that point, along the walk, and down onto it. Leaves the
    // position alone when any part fails.
    bool ClimbStep(Vector3& position, Vector3 walk, const SurfaceHit& side) {
        const SweepResult ground = Sweep(position, {0.0f, -2.0f * skin_, 0.0f});
        const float groundY = position.y - halfTotal_ - (ground.hit ? ground.gap : 2.0f * skin_);
        const float rise = side.point.y - groundY;
        if (rise <= kLeastClimb || rise > stepHeight_ ||
            !WalkableTopAt(side.point, walk, groundY)) {
            return false;
        }
        const float lift = side.point.y + skin_ - (position.y - halfTotal_);
        const SweepResult up = Sweep(position, {0.0f, lift, 0.0f});
        if (up.hit) {
            return false;
        }
        const Vector3 raised = position + Vector3(0.0f, lift, 0.0f);
        const SweepResult ahead = Sweep(raised, walk);
        const Vector3 over = raised + Normalize(walk) * ahead.reach;
        const SweepResult down = Sweep(over, {0.0f, -(lift + skin_), 0.0f});
        if (!down.hit) {
            return false;
        }
        position = over - Vector3(0.0f, down.reach, 0.0f);
        travelled_ += ahead.reach;
        if (ahead.hit) {
            Note(ahead.surface);
        }
        Note(down.surface);
        return true;
    }

    // Walkable ground just past a side hit, no higher than the step height.
    bool WalkableTopAt(Vector3 point, Vector3 walk, float groundY) const {
        const Vector3 probe = Vector3(point.x, groundY + stepHeight_ + skin_, point.z) +
                              Normalize(walk) * kStepProbeAhead;
        const Simulation::RayQuery query{Ray(probe, Vector3(0.0f, -1.0f, 0.0f)),
                                         stepHeight_ + 2.0f * skin_, LayerMask{}, false};
        RayHit hit;
        return simulation_.CastNearest(query, hit) && hit.normal.y >= walkable_ &&
               hit.point.y - groundY <= stepHeight_;
    }

    void Note(SurfaceHit surface) {
        surface.travelled = travelled_;
        hits_.push_back(surface);
        sides_ = sides_ | SideOf(surface.normal);
    }

    const Simulation& simulation_;
    btCollisionWorld& bullet_;
    const ColliderRecord& self_;
    const btConvexShape& capsule_;
    float skin_;
    float stepHeight_;
    float halfTotal_; // from the capsule's centre to its lowest point
    float walkable_;
    float travelled_ = 0.0f;
    MoveSides sides_ = MoveSides::None;
    std::vector<SurfaceHit> hits_;
};

} // namespace

bool Simulation::Blocks(const ColliderRecord& other, const ColliderRecord& controller) const {
    return other.collider != nullptr && !other.trigger &&
           &other.collider->object() != &controller.collider->object() &&
           !layers.Ignored(other.collider->object().layer(), controller.collider->object().layer());
}

MoveSides Simulation::Move(CharacterController& controller, Vector3 motion) {
    ColliderRecord* self = controller.record_;
    Transform& transform = controller.transform();
    if (self == nullptr || self->object == nullptr) {
        transform.SetPosition(transform.position() + motion);
        return MoveSides::None;
    }
    // A new size (crouching) or a carried parent counts from this Move on, not the next step.
    SyncCollider(*self);
    const bool wasGrounded = controller.grounded();
    ControllerMove move(*this, *bullet_, *self, controller);
    const Vector3 start = controller.WorldCenter();
    Vector3 position = move.Slide(start, motion, motion.y <= 0.0f || wasGrounded);
    if (wasGrounded && motion.y <= 0.0f && !HasFlag(move.sides(), MoveSides::Below)) {
        position = move.KeepGrounded(position);
    }

    transform.SetPosition(transform.position() + (position - start));
    self->syncedPosition = controller.WorldCenter();
    const btTransform pose = ToBt(self->syncedPosition, self->syncedRotation);
    self->object->setWorldTransform(pose);

    const Vector3 direction = Normalize(motion);
    for (const SurfaceHit& hit : move.hits()) {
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
    return move.sides();
}

} // namespace engine::physics_detail
