#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& t);

    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { ChangeSetting(size_, size); }
    ShapeSize ScaledShape() const override;

private:
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& t);

    float radius() const { return radius_; }
    void SetRadius(float radius) { ChangeSetting(radius_, radius); }
    ShapeSize ScaledShape() const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t);

    float radius() const { return radius_; }
    void SetRadius(float radius) { ChangeSetting(radius_, radius); }
    float height() const { return height_; } // end to end, spheres included
    void SetHeight(float height) { ChangeSetting(height_, height); }
    int direction() const { return direction_; } // the long axis: 0 x, 1 y, 2 z
    void SetDirection(int direction) { ChangeSetting(direction_, direction); }
    ShapeSize ScaledShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// The capsule of a given radius and end-to-end height along an axis, in world units.
ShapeSize CapsuleShape(float radius, float height, int axis, Vector3 scale);

} // namespace engine
