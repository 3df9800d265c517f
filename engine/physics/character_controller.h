#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"

namespace engine {

// An upright capsule moved by Move: it slides along solid colliders, tells the behaviours of
// its object about every collider it runs into, and takes part in trigger events.
class CharacterController : public Collider {
public:
    static void Describe(TypeBuilder<CharacterController>& t);
    static nlohmann::json DescribeState(const CharacterController& controller, FieldWriter& writer);

    float radius() const { return radius_; }
    void SetRadius(float radius) { ChangeSetting(radius_, radius); }
    float height() const { return height_; } // end to end, spheres included
    void SetHeight(float height) { ChangeSetting(height_, height); }
    float maxSlope = 45.0f; // degrees; steeper surfaces count as sides
    float stepHeight = 0.3f;
    float skin = 0.08f; // the gap kept to surfaces

    MoveSides Move(Vector3 motion);
    bool grounded() const { return HasFlag(lastSides_, MoveSides::Below); }
    MoveSides touchedSides() const { return lastSides_; }
    // Of the last Move, per second of frame time.
    Vector3 velocity() const { return velocity_; }

    ShapeSize ScaledShape() const override;
    Quaternion WorldRotation() const override { return Quaternion::Identity(); }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    MoveSides lastSides_ = MoveSides::None;
    Vector3 velocity_;
};

} // namespace engine
