#pragma once

#include "engine/physics/collider.h"

namespace engine::physics_detail {

// A ray against one shape, in the shape's own frame (centred, unrotated).
struct ShapeRayHit {
    float distance = 0.0f;
    Vector3 normal; // in the shape's frame
};

// Returns false when the ray misses within maxDistance or starts inside the shape.
bool RayShape(const ShapeSize& shape, Vector3 origin, Vector3 direction, float maxDistance,
              ShapeRayHit& hit);

bool PointInShape(const ShapeSize& shape, Vector3 point);

// Whether a sphere (centre in the shape's frame) overlaps the shape.
bool SphereOverlapsShape(const ShapeSize& shape, Vector3 centre, float radius);

} // namespace engine::physics_detail
