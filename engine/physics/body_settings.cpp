// A body's settings carried over into Bullet: mass, drag, gravity, locks and detection.
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/simulation.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

// Bullet takes a mass of zero as immovable, so a dynamic body is given at least this.
constexpr float kMinimumMass = 1e-7f; // kilograms

// Bullet scales velocity by (1 - damping)^dt each step; drag should scale it by 1 / (1 + drag dt).
float DampingFor(float drag, float dt) {
    // Written as negations so that NaN, too, ends up as no damping.
    if (!(drag > 0.0f) || !(dt > 0.0f)) {
        return 0.0f;
    }
    // Solved from (1 - damping)^dt = 1 / (1 + drag dt). Drag 2 and dt 0.5 give 1 - 2^-2 = 0.75,
    // and 0.25^0.5 = 0.5 is the 1 / (1 + 1) wanted.
    return Clamp01(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt));
}

// Bullet multiplies motion by these factors axis by axis: with only y locked the result is (1, 0,
// 1).
btVector3 Unlocked(Locks locks, Locks x, Locks y, Locks z) {
    return {HasFlag(locks, x) ? 0.0f : 1.0f, HasFlag(locks, y) ? 0.0f : 1.0f,
            HasFlag(locks, z) ? 0.0f : 1.0f};
}

} // namespace

void Simulation::ApplyMass(BodyRecord& record) {
    const RigidBody& body = *record.body;
    // Kept as the body states it, not as clamped below: a mass of 0 stored as 1e-7 would look
    // changed in every later settings pass.
    record.mass = body.mass();
    btRigidBody& rigid = *record.rigid;
    if (record.kinematic) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = std::max(body.mass(), kMinimumMass);
        btVector3 inertia(0.4f * mass, 0.4f * mass, 0.4f * mass); // a unit ball's, without shape
        if (record.hasSolids()) {
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        rigid.setMassProps(mass, inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Bullet also keeps the inverse inertia in world axes, which setMassProps does not refresh.
    rigid.updateInertiaTensor();
    record.gravityDue = true; // Bullet's new mass scales the old gravity, rounded otherwise
    record.SettingsChanged();
}

// The record holds what was last handed to Bullet, and a setting is handed over again when it
// differs. Mass comes before gravity because ApplyMass makes gravity due.
void Simulation::ApplySettings(BodyRecord& record, float dt) {
    if (!record.settingsChanged) {
        return;
    }
    // Cleared first, so that a change reported during the pass, as by ApplyMass, is not wiped at
    // its end.
    record.settingsChanged = false;
    const RigidBody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    if (body.kinematic() != record.kinematic) {
        const bool wasInWorld = record.inWorld;
        // Bullet files a body as static, kinematic or dynamic when it is added, so it must be out
        // of the world while its kind changes.
        RemoveBodyFromWorld(record);
        record.kinematic = body.kinematic();
        RulesChanged();
        ApplyMass(record);
        if (record.kinematic) {
            rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // Forced, because setActivationState cannot leave DISABLE_DEACTIVATION. The timer
            // restarts so that old idle time does not count towards sleep.
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.setDeactivationTime(0.0f);
        }
        if (wasInWorld) {
            AddBodyToWorld(record);
        }
    }
    if (body.mass() != record.mass) {
        ApplyMass(record);
    }
    if (body.drag() != record.drag || body.angularDrag() != record.angularDrag) {
        record.drag = body.drag();
        record.angularDrag = body.angularDrag();
        rigid.setDamping(DampingFor(body.drag(), dt), DampingFor(body.angularDrag(), dt));
    }
    // Set again only when it changed, so resting bodies cost nothing here.
    const btVector3 gravity =
        body.gravity() ? ToBt(settings_.gravity) : btVector3(0.0f, 0.0f, 0.0f);
    if (record.gravityDue || !(record.gravity == gravity)) {
        rigid.setGravity(gravity);
        record.gravity = gravity;
        record.gravityDue = false;
    }
    if (body.locks() != record.locks) {
        using C = Locks;
        record.locks = body.locks();
        rigid.setLinearFactor(Unlocked(body.locks(), C::PositionX, C::PositionY, C::PositionZ));
        const btVector3 turns = Unlocked(body.locks(), C::RotationX, C::RotationY, C::RotationZ);
        rigid.setAngularFactor(turns);
        // A body that cannot turn has no spin for the gyroscopic term to work on.
        const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        rigid.setFlags(turns.isZero() ? rigid.getFlags() & ~gyroscopic
                                      : rigid.getFlags() | gyroscopic);
    }
    if (body.detection() != record.detection) {
        record.detection = body.detection();
        // A threshold of zero turns sweeping off; without solids there is no size to derive one
        // from.
        if (record.detection == Detection::Discrete || !record.hasSolids()) {
            rigid.setCcdMotionThreshold(0.0f);
        } else {
            btVector3 low, high;
            rigid.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 half = (high - low) * 0.5f;
            const float smallest = std::min({half.x(), half.y(), half.z()});
            // Half extents of 0.5, 1 and 2 give a threshold of 0.25 and a radius of 0.4: moving
            // further than 0.25 in a step gets the body swept, as a ball within its smallest half
            // extent.
            rigid.setCcdMotionThreshold(smallest * 0.5f);
            rigid.setCcdSweptSphereRadius(smallest * 0.8f);
        }
    }
}

} // namespace engine::physics_detail
