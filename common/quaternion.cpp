#include "common/quaternion.h"

#include "common/math_helpers.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below this |Dot| the two ends of a slerp are far enough apart for the sine form to be exact.
constexpr float kSlerpLinearDot = 0.9995f;
constexpr float kSameRotationDot = 1 - 1e-6f;
constexpr float kMinAxisSqrLength = 1e-12f;
// cos(pitch) below this counts as looking straight up or down.
constexpr float kGimbalPoleCos = 1e-4f;

Quaternion AboutAxis(const Vector3& unitAxis, float radians) {
    const float s = std::sin(radians * 0.5f);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5f)};
}

float WrapDegrees(float radians) {
    float degrees = radians * kRad2Deg;
    if (degrees < 0) {
        degrees += 360;
    }
    // Adding 360 to a tiny negative angle can round up to 360 itself; + 0 turns -0 into 0.
    return degrees >= 360 ? 0.0f : degrees + 0.0f;
}

// Rotation from the orthonormal basis whose columns are right, up and forward.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float trace = r.x + u.y + f.z;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
    }
    if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
        return {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        const float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
        return {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    const float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
    return {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const Quaternion qx = AboutAxis(Vector3::Right(), x * kDeg2Rad);
    const Quaternion qy = AboutAxis(Vector3::Up(), y * kDeg2Rad);
    const Quaternion qz = AboutAxis(Vector3::Forward(), z * kDeg2Rad);
    return qy * qx * qz;
}

Quaternion Quaternion::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const float sqrLength = SqrMagnitude(axis);
    if (sqrLength < kMinAxisSqrLength) {
        return Identity();
    }
    return AboutAxis(axis / std::sqrt(sqrLength), degrees * kDeg2Rad);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = engine::Normalize(forward);
    if (f == Vector3::Zero()) {
        return Identity();
    }
    const Vector3 right = Cross(up, f);
    const float rightSqrLength = SqrMagnitude(right);
    if (rightSqrLength < kMinAxisSqrLength) {
        // No usable up: any rotation that carries +Z onto forward.
        return FromToRotation(Vector3::Forward(), f);
    }
    const Vector3 r = right / std::sqrt(rightSqrLength);
    return engine::Normalize(FromBasis(r, Cross(f, r), f));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = engine::Normalize(from);
    const Vector3 b = engine::Normalize(to);
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const float d = Dot(a, b);
    if (d < -kSameRotationDot) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Cross(a, Vector3::Right());
        if (SqrMagnitude(axis) < kMinAxisSqrLength) {
            axis = Cross(a, Vector3::Up());
        }
        axis = engine::Normalize(axis);
        return {axis.x, axis.y, axis.z, 0};
    }
    const Vector3 c = Cross(a, b);
    return engine::Normalize(Quaternion{c.x, c.y, c.z, 1 + d});
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Dot(a, b)) > kSameRotationDot;
}

Vector3 EulerAngles(const Quaternion& rotation) {
    const Quaternion q = Normalize(rotation);
    // Elements (row, col) of the rotation matrix Ry * Rx * Rz that the angles come from.
    const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const float m02 = 2 * (q.x * q.z + q.w * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    const float m20 = 2 * (q.x * q.z - q.w * q.y);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);

    const float sinPitch = Clamp(-m12, -1.0f, 1.0f);
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const float pitch = std::atan2(sinPitch, cosPitch);
    if (cosPitch < kGimbalPoleCos) {
        return {WrapDegrees(pitch), WrapDegrees(std::atan2(-m20, m00)), 0};
    }
    return {WrapDegrees(pitch), WrapDegrees(std::atan2(m02, m22)),
            WrapDegrees(std::atan2(m10, m11))};
}

Quaternion Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength == 0) {
        return q;
    }
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The half angle from the relative rotation keeps small angles exact, unlike acos(dot).
    const Quaternion r = Normalize(Inverse(Normalize(a)) * Normalize(b));
    const float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2 * std::atan2(sinHalf, std::fabs(r.w)) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; take the end that gives the shorter arc.
    const float sign = d < 0 ? -1.0f : 1.0f;
    d *= sign;
    float wa = 1 - t;
    float wb = t;
    if (d < kSlerpLinearDot) {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    return Normalize(Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                                wa * a.w + wb * b.w});
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0 || maxDegrees >= angle) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

} // namespace engine
