#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"

namespace engine {

// An upright capsule moved by Move: it slides along solid colliders, tells the behaviours of
// its object about every collider it runs into, and takes part in trigger events.
class CharacterController : public Collider {
public:
    static void Describe(TypeBuilder<CharacterController>& t);

    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f; // degrees; steeper surfaces count as sides
    float stepOffset = 0.3f;
    float skinWidth = 0.08f; // the gap kept to surfaces

    CollisionFlags Move(Vector3 motion);
    bool isGrounded() const { return HasFlag(lastFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return lastFlags_; }
    // Of the last Move, per second of frame time.
    Vector3 velocity() const { return velocity_; }

    ShapeSize ScaledShape() const override;
    Quaternion WorldRotation() const override { return Quaternion::Identity(); }

private:
    CollisionFlags lastFlags_ = CollisionFlags::None;
    Vector3 velocity_;
};

} // namespace engine
