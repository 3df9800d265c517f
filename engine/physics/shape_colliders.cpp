/*
 * Turns the settings of box, sphere and capsule colliders into sizes in world units, from which
 * MakeShape builds the Bullet shapes. Each ScaledShape reads the transform's current world scale
 * and uses magnitudes, so a mirrored object still gets a positive size. Properties are registered
 * with their setters, so changes made through them go through ChangeSetting as well.
 */
#include "engine/physics/shape_colliders.h"

#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector3 Magnitudes(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

} // namespace

ShapeSize CapsuleShape(float radius, float height, int axis, Vector3 scale) {
    // Keeps the index valid for the scale lookup below: -1 becomes 0 and 7 becomes 2.
    const int along = std::clamp(axis, 0, 2);
    const Vector3 magnitudes = Magnitudes(scale);
    // A capsule's section stays round, so the larger of the two cross scales wins: scale (1, 2, 3)
    // along y gives 3.
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != along) {
            across = std::max(across, magnitudes[i]);
        }
    }
    ShapeSize shape;
    shape.kind = ShapeKind::Capsule;
    shape.axis = along;
    shape.radius = std::fabs(radius) * across;
    // Radius 0.5 and height 2 at that scale give radius 1.5 and half height 2 - 1.5 = 0.5. A
    // capsule shorter than its caps ends at 0, a plain sphere.
    shape.halfHeight = std::max(0.0f, std::fabs(height) * magnitudes[along] * 0.5f - shape.radius);
    return shape;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Extends<Collider>();
    t.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

ShapeSize BoxCollider::ScaledShape() const {
    ShapeSize shape;
    shape.kind = ShapeKind::Box;
    shape.halfExtents = Magnitudes(Scale(size_, transform().worldScale())) * 0.5f;
    return shape;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Extends<Collider>();
    t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

ShapeSize SphereCollider::ScaledShape() const {
    const Vector3 scale = Magnitudes(transform().worldScale());
    ShapeSize shape;
    shape.kind = ShapeKind::Sphere;
    // A sphere cannot stretch, so the largest scale applies to all axes.
    shape.radius = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Extends<Collider>();
    t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    t.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

ShapeSize CapsuleCollider::ScaledShape() const {
    return CapsuleShape(radius_, height_, direction_, transform().worldScale());
}

} // namespace engine
