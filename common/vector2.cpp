/*
 * Out-of-line Vector2 functions. Most forward to the shared templates in detail, so the vector
 * types keep the same thresholds and edge cases. Length, distance, clamped interpolation and the
 * component-wise minimum and maximum are written out here.
 */
#include "common/vector2.h"

#include "common/vector_algorithms.h"

namespace engine {

bool operator==(const Vector2& a, const Vector2& b) {
    return detail::NearlyEqual(a, b);
}

float Magnitude(const Vector2& v) {
    return std::sqrt(SqrMagnitude(v));
}
float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(a - b);
}
Vector2 Normalize(const Vector2& v) {
    return detail::NormalizeOf(v);
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return detail::MoveTowardsOf(current, target, maxDistanceDelta);
}

// Clamp01 limits t before the shared formula runs, so t = 1.5 ends on b, where LerpUnclamped would
// run past it.
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// The angle is unsigned, in degrees from 0 to 180, so swapping the arguments gives the same
// answer.
float Angle(const Vector2& from, const Vector2& to) {
    return detail::AngleOf(from, to);
}
Vector2 Min(const Vector2& a, const Vector2& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vector2 Max(const Vector2& a, const Vector2& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}
Vector2 Project(const Vector2& v, const Vector2& onNormal) {
    return detail::ProjectOf(v, onNormal);
}

Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    return detail::ReflectOf(direction, normal);
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    return detail::ClampMagnitudeOf(v, maxLength);
}

} // namespace engine
