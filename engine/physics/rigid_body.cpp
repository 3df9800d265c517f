/*
 * Implements the body component, which keeps its own settings and requests and reaches Bullet
 * through a BodyRecord. Settings, pushes, target poses and sleep requests are stored in members,
 * and Changed queues the record so that they are looked at before the next step. Velocities and
 * waking skip that queue and act on the Bullet body at once. While record_ is null, the values
 * simply stay in the members. The file also reads axis locks from JSON.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/detail/physics_hooks.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/records.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
    t.Extends<Component>();
    t.Property("mass", &RigidBody::mass, &RigidBody::SetMass);
    t.Property("drag", &RigidBody::drag, &RigidBody::SetDrag);
    t.Property("angularDrag", &RigidBody::angularDrag, &RigidBody::SetAngularDrag);
    t.Property("gravity", &RigidBody::gravity, &RigidBody::SetGravity);
    t.Property("kinematic", &RigidBody::kinematic, &RigidBody::SetKinematic);
    // Bound as a plain field, so writing it does not queue the body as the setters above do.
    t.Field("interpolation", &RigidBody::interpolation);
    t.Property("detection", &RigidBody::detection, &RigidBody::SetDetection);
    t.Property("locks", &RigidBody::locks, &RigidBody::SetLocks);
    t.Method("Sleep", &RigidBody::Sleep);
    t.Method("WakeUp", &RigidBody::WakeUp);
    t.State(&RigidBody::DescribeState);
}

void RigidBody::Changed() {
    if (record_ != nullptr) {
        record_->SettingsChanged();
    }
}

// Only the latest target is kept: a second call before the step replaces the first.
void RigidBody::MoveTo(Vector3 position) {
    targetPosition_ = position;
    Changed();
}

void RigidBody::TurnTo(Quaternion rotation) {
    targetRotation_ = rotation;
    Changed();
}

// With a record, Bullet's current value is returned, which may differ from the one last set;
// without one, the stored value is.
Vector3 RigidBody::velocity() const {
    return record_ != nullptr ? FromBt(record_->rigid->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(Vector3 value) {
    velocity_ = value;
    // This tests the record's flag, not kinematic_, so a SetKinematic call that is still queued
    // makes no difference here.
    if (record_ != nullptr && !record_->kinematic) {
        // The factor scales each axis, so (3, 4, 0) with a factor of (1, 0, 1) becomes (3, 0, 0).
        // velocity_ keeps the unscaled value.
        record_->rigid->setLinearVelocity(ToBt(value) * record_->rigid->getLinearFactor());
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect.
        record_->rigid->activate(true);
    }
}

Vector3 RigidBody::angularVelocity() const {
    return record_ != nullptr ? FromBt(record_->rigid->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vector3 value) {
    angularVelocity_ = value;
    if (record_ != nullptr && !record_->kinematic) {
        record_->rigid->setAngularVelocity(ToBt(value) * record_->rigid->getAngularFactor());
        record_->rigid->activate(true);
    }
}

// Each kind has its own sum, because mass and step length enter into each differently. Forces of
// 10 and 5 along one axis add up to 15, whatever the order of the calls.
void RigidBody::Pushes::Add(Vector3 push, ForceKind kind) {
    switch (kind) {
    case ForceKind::Force:
        force += push;
        break;
    case ForceKind::Acceleration:
        acceleration += push;
        break;
    case ForceKind::Impulse:
        impulse += push;
        break;
    case ForceKind::VelocityChange:
        velocityChange += push;
        break;
    }
}

void RigidBody::ApplyForce(Vector3 force, ForceKind kind) {
    pending_.linear.Add(force, kind);
    pending_.any = true;
    Changed();
}

// The rotation is applied at the time of the call; turning the object later does not redirect a
// push already gathered.
void RigidBody::ApplyLocalForce(Vector3 force, ForceKind kind) {
    ApplyForce(transform().rotation() * force, kind);
}

void RigidBody::ApplyTorque(Vector3 torque, ForceKind kind) {
    pending_.angular.Add(torque, kind);
    pending_.any = true;
    Changed();
}

void RigidBody::ApplyLocalTorque(Vector3 torque, ForceKind kind) {
    ApplyTorque(transform().rotation() * torque, kind);
}

// Only leaves a request, unlike WakeUp, which acts at once. A WakeUp before the request is taken
// up cancels it.
void RigidBody::Sleep() {
    sleepRequested_ = true;
    Changed();
}

void RigidBody::WakeUp() {
    sleepRequested_ = false;
    if (record_ != nullptr) {
        record_->rigid->activate(true);
    }
}

bool RigidBody::asleep() const {
    return record_ != nullptr && record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::OnLive() {
    // A world may have no physics system; system_ then stays null and the other hooks do nothing.
    system_ = world().GetSystem<PhysicsSystem>();
    if (system_ != nullptr) {
        detail::PhysicsHooks::Register(*system_, *this);
    }
}

void RigidBody::OnRetire() {
    if (system_ != nullptr) {
        detail::PhysicsHooks::Unregister(*system_, *this);
    }
    // Cleared after unregistering, so a later OnObjectChanged no longer reaches the system.
    system_ = nullptr;
}

void RigidBody::OnObjectChanged() {
    if (system_ != nullptr) {
        detail::PhysicsHooks::ObjectChanged(*system_);
    }
}

void FieldTraits<Locks>::Read(Locks& value, const nlohmann::json& json, FieldReader& reader) {
    if (json.is_array()) {
        // Items are combined in a local, so value is untouched if one of them throws.
        // [\"PositionX\", 4] gives 2 | 4 = 6, and an empty list gives None. Since each item goes
        // through Read, lists may be nested.
        Locks combined = Locks::None;
        for (const nlohmann::json& item : json) {
            Locks one = Locks::None;
            Read(one, item, reader);
            combined = combined | one;
        }
        value = combined;
        return;
    }
    if (json.is_number_integer()) {
        const long long bits = json.get<long long>();
        // Rejects bits that belong to no lock: 6 passes, but 3 fails because bit 1 is unused. Zero
        // is accepted as None.
        if (bits < 0 || (bits & ~static_cast<long long>(Locks::All)) != 0) {
            throw FieldError("axis locks " + std::to_string(bits) +
                             " are not a combination of 2 to 64");
        }
        value = static_cast<Locks>(bits);
        return;
    }
    if (json.is_string()) {
        for (const auto& entry : EnumNames<Locks>::entries) {
            if (json.get<std::string>() == entry.name) {
                value = entry.value;
                return;
            }
        }
    }
    // Reached by unknown names, which must match exactly, and by JSON of other types, such as
    // fractions or null.
    std::string expected = "a number, a list, or one of";
    for (const auto& entry : EnumNames<Locks>::entries) {
        expected += std::string(" ") + entry.name;
    }
    throw FieldError("expected " + expected);
}

} // namespace engine
