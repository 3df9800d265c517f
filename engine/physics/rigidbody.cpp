/*
 * Implements a body component that collects forces and torques in pending_ and exchanges
 * velocities with Bullet through its record. Setting a velocity or waking the body acts on the
 * Bullet body at once if there is a record, while forces and sleep requests are only stored.
 * OnLive and OnRetire register the component with the world's physics system and remove it again.
 * The file also reads constraints from JSON.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/records.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

// The settings are bound as plain fields, so writing one through its description runs no code in
// this class and does not notify the record.
void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Extends<Component>();
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("interpolation", &Rigidbody::interpolation);
    t.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    t.Field("constraints", &Rigidbody::constraints);
    t.Method("Sleep", &Rigidbody::Sleep);
    t.Method("WakeUp", &Rigidbody::WakeUp);
}

// The stored value is used only while there is no record. It is not updated from Bullet here, so
// it can lag behind the body's real motion.
Vector3 Rigidbody::velocity() const {
    return record_ != nullptr ? FromBt(record_->rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 value) {
    velocity_ = value;
    // For a kinematic body the value is only remembered and Bullet is left alone.
    if (record_ != nullptr && !record_->kinematic) {
        // The linear factor is applied per axis, so an axis with factor 0 gets no velocity
        // whatever the caller asks for.
        record_->rigid->setLinearVelocity(ToBt(value) * record_->rigid->getLinearFactor());
        // Wakes the body, since Bullet leaves sleeping bodies where they are and the velocity
        // would otherwise do nothing.
        record_->rigid->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ != nullptr ? FromBt(record_->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    angularVelocity_ = value;
    if (record_ != nullptr && !record_->kinematic) {
        // Uses the angular factor, which Bullet keeps apart from the linear one, so turning can be
        // held on an axis that is free to move.
        record_->rigid->setAngularVelocity(ToBt(value) * record_->rigid->getAngularFactor());
        record_->rigid->activate(true);
    }
}

// Calls add up within their mode and the sums are kept apart, because a force depends on mass and
// time while a velocity change depends on neither. Two impulses of 2 along x leave 4 in impulse.
// The body is not woken here.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pending_.force += force;
        break;
    case ForceMode::Acceleration:
        pending_.acceleration += force;
        break;
    case ForceMode::Impulse:
        pending_.impulse += force;
        break;
    case ForceMode::VelocityChange:
        pending_.velocityChange += force;
        break;
    }
}

// Turns the force from the object's frame into world space with the rotation it has now, so a
// later turn does not change it.
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

// Works as AddForce does, but with its own set of sums, so torques and forces never mix.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pending_.torque += torque;
        break;
    case ForceMode::Acceleration:
        pending_.angularAcceleration += torque;
        break;
    case ForceMode::Impulse:
        pending_.angularImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        pending_.angularVelocityChange += torque;
        break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform().rotation() * torque, mode);
}

// Stores the request without touching Bullet, so isSleeping does not change because of this call
// alone.
void Rigidbody::Sleep() {
    sleepRequested_ = true;
}

void Rigidbody::WakeUp() {
    // Drops a sleep request that is still waiting, which could otherwise put the body back to
    // sleep after this call.
    sleepRequested_ = false;
    if (record_ != nullptr) {
        record_->rigid->activate(true);
    }
}

// A body without a record counts as awake.
bool Rigidbody::isSleeping() const {
    return record_ != nullptr && record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnLive() {
    system_ = world().GetSystem<PhysicsSystem>();
    // Without a physics system in the world the component stays unregistered, and OnRetire has
    // nothing to undo.
    if (system_ != nullptr) {
        system_->Register(*this);
    }
}

void Rigidbody::OnRetire() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
    // Must come after Unregister, which needs the pointer.
    system_ = nullptr;
}

void FieldTraits<RigidbodyConstraints>::Read(RigidbodyConstraints& value,
                                             const nlohmann::json& json, FieldReader& reader) {
    if (json.is_array()) {
        // The result is built up separately and assigned at the end, so a bad item throws before
        // value changes. An empty list means None, and items may themselves be lists.
        RigidbodyConstraints combined = RigidbodyConstraints::None;
        for (const nlohmann::json& item : json) {
            RigidbodyConstraints one = RigidbodyConstraints::None;
            Read(one, item, reader);
            combined = combined | one;
        }
        value = combined;
        return;
    }
    if (json.is_number_integer()) {
        const long long bits = json.get<long long>();
        // Accepts a number only if it is not negative and sets no bit outside FreezeAll; 0 passes
        // and means no constraints.
        if (bits < 0 || (bits & ~static_cast<long long>(RigidbodyConstraints::FreezeAll)) != 0) {
            throw FieldError("axis locks " + std::to_string(bits) +
                             " are not a combination of 2 to 64");
        }
        value = static_cast<RigidbodyConstraints>(bits);
        return;
    }
    if (json.is_string()) {
        for (const auto& entry : EnumNames<RigidbodyConstraints>::entries) {
            // Names must match in full, including case.
            if (json.get<std::string>() == entry.name) {
                value = entry.value;
                return;
            }
        }
    }
    // Unknown names and unsupported JSON types end here, with the accepted names listed in the
    // error.
    std::string expected = "a number, a list, or one of";
    for (const auto& entry : EnumNames<RigidbodyConstraints>::entries) {
        expected += std::string(" ") + entry.name;
    }
    throw FieldError("expected " + expected);
}

} // namespace engine
