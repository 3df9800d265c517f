/*
 * Templates that the vector source files instantiate for their own types. Each division is reached
 * only after a test that rules out a zero divisor, and the degenerate cases return a plain value
 * instead.
 */
#pragma once

// One implementation of each vector algorithm, shared by Vector2, Vector3 and Vector4.
// Internal to the library's sources; V needs the arithmetic operators, Dot and SqrMagnitude.

#include "common/math_helpers.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

constexpr float kNormalizeMinLength = 0.00001f;
constexpr float kEqualSqrDistance = 1e-10f;
constexpr float kAngleMinDenominator = 1e-15f;

template <class V> bool NearlyEqual(const V& a, const V& b) {
    return SqrMagnitude(a - b) < kEqualSqrDistance;
}

template <class V> V NormalizeOf(const V& v) {
    const float length = std::sqrt(SqrMagnitude(v));
    return length > kNormalizeMinLength ? v / length : V{};
}

template <class V> V MoveTowardsOf(const V& current, const V& target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float sqrDistance = SqrMagnitude(toTarget);
    // Squaring would hide the sign of the step, so it is checked first. A negative step moves
    // away: at 0 with the target at 10, a step of -2 gives -2.
    if (sqrDistance == 0 ||
        (maxDistanceDelta >= 0 && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V> float AngleOf(const V& from, const V& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < kAngleMinDenominator) {
        return 0;
    }
    // Rounding can push the ratio just past 1, where acos would return NaN.
    return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

template <class V> V ProjectOf(const V& v, const V& onNormal) {
    const float sqrLength = SqrMagnitude(onNormal);
    if (sqrLength < kEpsilon) {
        return V{};
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

// With a unit normal, (1, -1) against (0, 1) gives (1, 1).
template <class V> V ReflectOf(const V& direction, const V& normal) {
    return direction - normal * (2 * Dot(normal, direction));
}

template <class V> V ClampMagnitudeOf(const V& v, float maxLength) {
    const float sqrLength = SqrMagnitude(v);
    // Within the limit v is returned untouched; beyond it, (6, 8) with a limit of 5 becomes (3,
    // 4).
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqrLength) * maxLength;
}

} // namespace engine::detail
