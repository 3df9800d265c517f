/*
 * Out-of-line Vector3 functions, mostly thin calls to the shared templates in detail. Magnitude
 * and Distance live inline in the header instead.
 */
#include "common/vector3.h"

#include "common/vector_algorithms.h"

namespace engine {

bool operator==(const Vector3& a, const Vector3& b) {
    return detail::NearlyEqual(a, b);
}

Vector3 Normalize(const Vector3& v) {
    return detail::NormalizeOf(v);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return detail::MoveTowardsOf(current, target, maxDistanceDelta);
}

// With t limited first, the result stays on the segment between a and b.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
float Angle(const Vector3& from, const Vector3& to) {
    return detail::AngleOf(from, to);
}

Vector3 Min(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    return detail::ProjectOf(v, onNormal);
}

// Subtracting the part along the normal leaves the part in the plane: (1, 2, 3) with normal (0, 1,
// 0) gives (1, 0, 3). For a near-zero normal Project yields zero, so v comes back unchanged.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return detail::ReflectOf(direction, normal);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    return detail::ClampMagnitudeOf(v, maxLength);
}

} // namespace engine
