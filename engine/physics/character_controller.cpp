/*
 * Moves an upright capsule through the physics system, or straight to its target when there is
 * none, and keeps the sides touched and the speed reached until the next Move.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/world.h"
#include "engine/physics/detail/physics_hooks.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"

namespace engine {

void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
    t.Extends<Collider>();
    t.Property("radius", &CharacterController::radius, &CharacterController::SetRadius);
    t.Property("height", &CharacterController::height, &CharacterController::SetHeight);
    t.Field("maxSlope", &CharacterController::maxSlope);
    t.Field("stepHeight", &CharacterController::stepHeight);
    t.Field("skin", &CharacterController::skin);
    t.State(&CharacterController::DescribeState);
}

ShapeSize CharacterController::ScaledShape() const {
    // Axis 1 is y, which keeps the capsule upright.
    return CapsuleShape(radius_, height_, 1, transform().worldScale());
}

MoveSides CharacterController::Move(Vector3 motion) {
    const Vector3 before = transform().position();
    if (physics() != nullptr) {
        lastSides_ = detail::PhysicsHooks::MoveController(*physics(), *this, motion);
    } else {
        transform().SetPosition(before + motion);
        lastSides_ = MoveSides::None;
    }
    const float dt = world().clock.frameTime();
    // Measured from the way actually covered: a Move of 1 stopped after 0.2 in a frame of 0.1 s
    // gives 2, not 10. A frame without time gives zero instead of a division by it.
    velocity_ = dt > 0.0f ? (transform().position() - before) / dt : Vector3();
    return lastSides_;
}

} // namespace engine
