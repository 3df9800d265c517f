/*
 * Three floats used as a position, direction or scale, with constexpr arithmetic in the header and
 * the heavier functions declared for the source file. It includes vector2.h and completes the
 * conversion that header could only declare, so both directions between the two types are
 * available from here. Length and distance are inline, built on Dot through SqrMagnitude.
 */
#pragma once

#include "common/vector2.h"

#include <cmath>
#include <stdexcept>

namespace engine {

// Left-handed, Y up: +X right, +Y up, +Z forward.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected and gets z = 0. The way
    // back is explicit because it loses z.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    // The reference allows writing through the index; anything outside 0 to 2 throws.
    constexpr float& operator[](int i) {
        switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index must be 0, 1 or 2");
        }
    }
    // Shares the switch above through the cast and returns a copy, which leaves the const object
    // untouched.
    constexpr float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

// Reading v.x and v.y needs the complete Vector3, so this body has to come after the struct.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(const Vector3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}
constexpr Vector3 operator/(const Vector3& v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}

constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Perpendicular to both inputs, and the order matters: Right with Up gives Forward, Up with Right
// gives Back. Parallel inputs give zero.
constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Enough for comparing lengths, without the square root: (1, 2, 2) gives 9, whose root 3 is the
// length.
constexpr float SqrMagnitude(const Vector3& v) {
    return Dot(v, v);
}
constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

// Equal when the squared length of the difference is below 1e-10.
bool operator==(const Vector3& a, const Vector3& b);

// Inline: distances are measured by every unit's search, every frame.
inline float Magnitude(const Vector3& v) {
    return std::sqrt(SqrMagnitude(v));
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
// A vector too short to have a usable direction becomes the zero vector, so the result is not unit
// length in every case.
Vector3 Normalize(const Vector3& v);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Angle(const Vector3& from, const Vector3& to);
Vector3 Min(const Vector3& a, const Vector3& b);
Vector3 Max(const Vector3& a, const Vector3& b);
// onNormal need not be unit length, because the projection divides by its squared length.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// normal must be unit length; its length is not divided out as it is in Project.
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

} // namespace engine
