/*
 * Tests rays, points and spheres against one box, sphere or capsule centred on the origin of its
 * own frame. RayShape first uses PointInShape to turn away rays that start inside, then hands the
 * ray to the routine for the shape's kind; RaySphere serves both spheres and the round ends of
 * capsules. Directions must have unit length, because RaySphere leaves the squared length out of
 * its quadratic and results are given as distances. Capsules are treated as a segment with a
 * radius, so the point and overlap tests reduce to a distance from ClosestOnSegment.
 */
#include "engine/physics/ray_tests.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr float kParallel = 1e-8f; // direction components below this count as zero

// The shape's axis is an index into the vector's components, so 1 gives (0, 1, 0).
Vector3 CapsuleAxis(const ShapeSize& shape) {
    Vector3 axis;
    axis[shape.axis] = 1.0f;
    return axis;
}

Vector3 ClosestOnSegment(Vector3 point, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float lengthSquared = Dot(ab, ab);
    // A segment of zero length would divide by zero, so it yields its start point; a capsule with
    // no half height then behaves as a sphere.
    const float t = lengthSquared > 0.0f ? Clamp01(Dot(point - a, ab) / lengthSquared) : 0.0f;
    return a + ab * t;
}

// Nearest entry of the ray into a sphere; the origin is known to be outside.
bool RaySphere(Vector3 centre, float radius, Vector3 origin, Vector3 direction, float& t) {
    const Vector3 offset = origin - centre;
    const float b = Dot(offset, direction);
    const float c = Dot(offset, offset) - radius * radius;
    // With radius 1, origin (-3, 0, 0) and direction +x, b is -3 and c is 8, so the discriminant
    // is 1 and t is 3 - 1 = 2.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return false;
    }
    t = -b - std::sqrt(discriminant);
    // A negative t means the sphere lies behind the origin. t has been written by then, so callers
    // must look at the result first.
    return t >= 0.0f;
}

// Clips the ray to the slab between each pair of faces: the ray is in the box from the latest
// entry to the earliest exit. With half extent 1, origin x = -3 and direction +x, it enters at 2
// and leaves at 4, and the normal is -x.
bool RayBox(const ShapeSize& shape, Vector3 origin, Vector3 direction, float maxDistance,
            ShapeRayHit& hit) {
    float nearT = -1.0f;
    // Starting from maxDistance makes the final nearT > farT test also reject hits that are too
    // far away.
    float farT = maxDistance;
    int nearAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float half = shape.halfExtents[axis];
        // A ray parallel to the slab never crosses its faces, and dividing by the component would
        // blow up. It misses if it runs outside the slab; otherwise this axis sets no limit.
        if (std::fabs(direction[axis]) < kParallel) {
            if (std::fabs(origin[axis]) > half) {
                return false;
            }
            continue;
        }
        float t1 = (-half - origin[axis]) / direction[axis];
        float t2 = (half - origin[axis]) / direction[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The comparison is strict, so a ray that enters two slabs at once, on an edge, takes the
        // normal of the lower axis.
        if (t1 > nearT) {
            nearT = t1;
            nearAxis = axis;
        }
        farT = std::min(farT, t2);
    }
    if (nearAxis < 0 || nearT < 0.0f || nearT > farT) {
        return false;
    }
    hit.distance = nearT;
    hit.normal = Vector3();
    hit.normal[nearAxis] = direction[nearAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool RayCapsule(const ShapeSize& shape, Vector3 origin, Vector3 direction, float maxDistance,
                ShapeRayHit& hit) {
    const Vector3 axis = CapsuleAxis(shape);
    const Vector3 top = axis * shape.halfHeight;
    const Vector3 bottom = -top;
    const float radius = shape.radius;
    float best = maxDistance;
    bool found = false;

    // The side: the ray against the infinite cylinder, kept where it lies between the caps.
    const Vector3 radialOrigin = origin - axis * Dot(origin, axis);
    // The part across the axis is not normalized, so t still measures distance along the full ray.
    const Vector3 radialDirection = direction - axis * Dot(direction, axis);
    const float a = Dot(radialDirection, radialDirection);
    // This is a squared length, so the side is skipped when the part across the axis is shorter
    // than about 1e-4. Such a ray can only meet the caps.
    if (a > kParallel) {
        const float b = Dot(radialOrigin, radialDirection);
        const float c = Dot(radialOrigin, radialOrigin) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            // Only the nearer root matters. If the origin is inside the infinite cylinder but
            // beyond an end, this root is negative and the hit has to come from a cap.
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = Dot(origin + direction * t, axis);
            if (t >= 0.0f && t <= best && std::fabs(along) <= shape.halfHeight) {
                best = t;
                found = true;
                hit.normal = Normalize(radialOrigin + radialDirection * t);
            }
        }
    }
    // Whole spheres are tested, though half of each lies within the capsule. That is harmless,
    // since a ray from outside reaches the true surface first and the smallest t wins.
    for (const Vector3 cap : {top, bottom}) {
        float t = 0.0f;
        if (RaySphere(cap, radius, origin, direction, t) && t <= best) {
            best = t;
            found = true;
            hit.normal = Normalize(origin + direction * t - cap);
        }
    }
    // Written on a miss too, where it holds maxDistance; the normal is set only on a hit.
    hit.distance = best;
    return found;
}

} // namespace

// Boundaries count as inside, so a ray that starts exactly on a surface gets no hit from RayShape.
bool PointInShape(const ShapeSize& shape, Vector3 point) {
    switch (shape.kind) {
    case ShapeKind::Box:
        return std::fabs(point.x) <= shape.halfExtents.x &&
               std::fabs(point.y) <= shape.halfExtents.y &&
               std::fabs(point.z) <= shape.halfExtents.z;
    case ShapeKind::Sphere:
        return SqrMagnitude(point) <= shape.radius * shape.radius;
    case ShapeKind::Capsule: {
        const Vector3 top = CapsuleAxis(shape) * shape.halfHeight;
        return SqrMagnitude(point - ClosestOnSegment(point, -top, top)) <=
               shape.radius * shape.radius;
    }
    }
    return false;
}

bool RayShape(const ShapeSize& shape, Vector3 origin, Vector3 direction, float maxDistance,
              ShapeRayHit& hit) {
    // Besides giving the promised result, this secures what RaySphere relies on: from outside, the
    // smaller root is the entry point.
    if (PointInShape(shape, origin)) {
        return false;
    }
    switch (shape.kind) {
    case ShapeKind::Box:
        return RayBox(shape, origin, direction, maxDistance, hit);
    case ShapeKind::Sphere: {
        float t = 0.0f;
        if (!RaySphere(Vector3(), shape.radius, origin, direction, t) || t > maxDistance) {
            return false;
        }
        hit.distance = t;
        hit.normal = Normalize(origin + direction * t);
        return true;
    }
    case ShapeKind::Capsule:
        return RayCapsule(shape, origin, direction, maxDistance, hit);
    }
    return false;
}

bool SphereOverlapsShape(const ShapeSize& shape, Vector3 centre, float radius) {
    switch (shape.kind) {
    case ShapeKind::Box: {
        // Clamping the centre to the box gives the closest point of the box, or the centre itself
        // when it is inside, which makes the distance zero. Touching counts: half extent 1, centre
        // x = 2 and radius 1 overlap.
        const Vector3 closest = Min(Max(centre, -shape.halfExtents), shape.halfExtents);
        return SqrMagnitude(centre - closest) <= radius * radius;
    }
    case ShapeKind::Sphere:
        return SqrMagnitude(centre) <= (radius + shape.radius) * (radius + shape.radius);
    case ShapeKind::Capsule: {
        const Vector3 top = CapsuleAxis(shape) * shape.halfHeight;
        const float reach = radius + shape.radius;
        return SqrMagnitude(centre - ClosestOnSegment(centre, -top, top)) <= reach * reach;
    }
    }
    return false;
}

} // namespace engine::physics_detail
