#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& t);

    Vector3 size{1.0f, 1.0f, 1.0f};

    ShapeSize ScaledShape() const override;
};

class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& t);

    float radius = 0.5f; // a change takes effect at the next physics step

    void SetRadius(float value) { radius = value; }
    ShapeSize ScaledShape() const override;
};

class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t);

    float radius = 0.5f;
    float height = 2.0f; // end to end, spheres included
    int direction = 1;   // the long axis: 0 x, 1 y, 2 z

    ShapeSize ScaledShape() const override;
};

// The capsule of a given radius and end-to-end height along an axis, in world units.
ShapeSize CapsuleShape(float radius, float height, int axis, Vector3 scale);

} // namespace engine
