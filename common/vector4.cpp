/*
 * Out-of-line Vector4 functions, using the shared templates in detail wherever a threshold or
 * special case is involved, and writing the simple component-wise work directly.
 */
#include "common/vector4.h"

#include "common/vector_algorithms.h"

namespace engine {

bool operator==(const Vector4& a, const Vector4& b) {
    return detail::NearlyEqual(a, b);
}

float Magnitude(const Vector4& v) {
    return std::sqrt(SqrMagnitude(v));
}
float Distance(const Vector4& a, const Vector4& b) {
    return Magnitude(a - b);
}
Vector4 Normalize(const Vector4& v) {
    return detail::NormalizeOf(v);
}

Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    return detail::MoveTowardsOf(current, target, maxDistanceDelta);
}

// Values of t outside 0 to 1 are limited first, so t = -1 gives a.
Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector4 Min(const Vector4& a, const Vector4& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

Vector4 Max(const Vector4& a, const Vector4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

// A near-zero onNormal has no direction to project on and gives the zero vector.
Vector4 Project(const Vector4& v, const Vector4& onNormal) {
    return detail::ProjectOf(v, onNormal);
}

} // namespace engine
