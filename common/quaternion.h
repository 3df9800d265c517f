#pragma once

#include "common/math_helpers.h"
#include "common/vector3.h"

#include <cmath>

namespace engine {

// Rotations follow the left-hand rule in the left-handed Y-up frame: a positive turn about +Y
// carries +Z towards +X. Angles in the interface are in degrees.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // Rotates about z first, then x, then y: Euler(x, y, z) == qy * qx * qz.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees);
    // A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Maps +Z onto forward and +Y as close to up as possible; a zero forward gives the identity,
    // a forward parallel to up still gives a rotation that maps +Z onto forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // Shortest rotation carrying the direction of from onto the direction of to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
};

// The products and Normalize are defined here so they inline: every turn of every transform
// goes through them, and a call apiece cost more than their arithmetic.

// (a * b) applied to v == a applied to (b applied to v).
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Cross(u, v);
    return v + q.w * t + Cross(u, t);
}
// Same rotation: |Dot(a, b)| > 1 - 1e-6 (q and -q are the same rotation).
bool operator==(const Quaternion& a, const Quaternion& b);

constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Degrees, each in [0, 360); the inverse of Quaternion::Euler. At the poles of x (±90) the
// z angle is reported as 0 and the whole turn about the vertical goes into y.
Vector3 EulerAngles(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);
// A quaternion too short to have a direction normalises to the identity.
inline Quaternion Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < kEpsilon) {
        return Quaternion::Identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}
// Degrees between the two rotations, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
// Shortest path, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Turns from towards to by at most maxDegrees, landing exactly on to; negative values turn away.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

} // namespace engine
