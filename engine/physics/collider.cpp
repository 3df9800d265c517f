/*
 * Ties a collider to the physics system while it is live and works out its place and extent in the
 * world. OnLive looks the system up and registers the collider; until OnRetire, object changes and
 * switching are passed on through the kept pointer, and are dropped when the world has no such
 * system. Changed settings go to the collider's record instead, if it has one.
 */
#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/detail/physics_hooks.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/records.h"
#include "engine/physics/rigid_body.h"

#include <cmath>

namespace engine {

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Extends<SwitchableComponent>();
    t.Property("trigger", &Collider::trigger, &Collider::SetTrigger);
    t.Property("center", &Collider::center, &Collider::SetCenter);
}

void Collider::SettingChanged() {
    if (record_ != nullptr) {
        record_->SettingsChanged();
    }
}

// The search starts at the collider's own object and goes up, so the nearest body wins; null means
// no body on the way to the root.
RigidBody* Collider::body() const {
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        if (RigidBody* body = at->object().Get<RigidBody>()) {
            return body;
        }
    }
    return nullptr;
}

// Under a parent, a collider without an offset sits at its object's position, which is kept
// between reads, where mapping the centre would build the object's own matrix first. The two
// differ only in the sign of a zero, which adding zero settles as the mapping does.
Vector3 Collider::WorldCenter() const {
    if (center_ == Vector3() && transform().parent() != nullptr) {
        return transform().position() + Vector3();
    }
    return transform().PointToWorld(center_);
}

Quaternion Collider::WorldRotation() const {
    return transform().rotation();
}

Bounds Collider::bounds() const {
    const ShapeSize shape = ScaledShape();
    const Quaternion rotation = WorldRotation();
    // Tells how far a unit step along a local axis reaches along each world axis, whatever its
    // sign. A box with half extents (2, 1, 1) turned 90 degrees about y sums to (1, 1, 2).
    const auto reach = [&](Vector3 localAxis) {
        const Vector3 world = rotation * localAxis;
        return Vector3(std::fabs(world.x), std::fabs(world.y), std::fabs(world.z));
    };
    Vector3 extents;
    switch (shape.kind) {
    case ShapeKind::Box:
        extents = reach(Vector3::Right()) * shape.halfExtents.x +
                  reach(Vector3::Up()) * shape.halfExtents.y +
                  reach(Vector3::Forward()) * shape.halfExtents.z;
        break;
    case ShapeKind::Sphere:
        extents = Vector3(shape.radius, shape.radius, shape.radius);
        break;
    case ShapeKind::Capsule: {
        Vector3 axis;
        axis[shape.axis] = 1.0f;
        // The half height runs to the centre of an end sphere, so the radius is added on every
        // axis: upright, 0.5 and radius 0.5 give (0.5, 1, 0.5).
        extents =
            reach(axis) * shape.halfHeight + Vector3(shape.radius, shape.radius, shape.radius);
        break;
    }
    }
    return Bounds(WorldCenter(), extents * 2.0f);
}

void Collider::OnLive() {
    system_ = world().GetSystem<PhysicsSystem>();
    if (system_ != nullptr) {
        detail::PhysicsHooks::Register(*system_, *this);
    }
}

void Collider::OnRetire() {
    if (system_ != nullptr) {
        detail::PhysicsHooks::Unregister(*system_, *this);
    }
    // Later callbacks then find no system and do nothing.
    system_ = nullptr;
}

void Collider::OnObjectChanged() {
    if (system_ != nullptr) {
        detail::PhysicsHooks::ObjectChanged(*system_);
    }
}

void Collider::OnSwitched() {
    if (system_ != nullptr) {
        detail::PhysicsHooks::Refresh(*system_, *this);
    }
}

} // namespace engine
