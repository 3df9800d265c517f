/*
 * Four floats with constexpr arithmetic in the header and the functions built on square roots or
 * tolerances declared for the source file. The operators treat w like the other three components,
 * so lengths, dot products and comparisons include it.
 */
#pragma once

#include "common/vector3.h"

#include <stdexcept>

namespace engine {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // Extends a Vector3 by an explicit w, so the caller has to choose its value.
    constexpr Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    // Indices 0 to 3 map to x, y, z and w by reference; others throw, and nothing beyond w is
    // touched.
    constexpr float& operator[](int i) {
        switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Vector4 index must be 0 to 3");
        }
    }
    // Goes through the non-const overload for the lookup, then copies the component out.
    constexpr float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(const Vector4& v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}
// w is divided too, so this is a plain scaling of all four components by 1 / s; s must not be
// zero.
constexpr Vector4 operator/(const Vector4& v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}

constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// The sum of four squares: (1, 1, 1, 1) gives 4, and Magnitude takes the root, 2.
constexpr float SqrMagnitude(const Vector4& v) {
    return Dot(v, v);
}
constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
// Gives a at t = 0 and extrapolates for t outside 0 to 1; Lerp is the limited form.
constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}

// Equal when the squared length of the difference is below 1e-10.
bool operator==(const Vector4& a, const Vector4& b);

float Magnitude(const Vector4& v);
float Distance(const Vector4& a, const Vector4& b);
// Yields the zero vector when the length, w included, is at or below the minimum in the shared
// template.
Vector4 Normalize(const Vector4& v);
// Lands exactly on target once it is within maxDistanceDelta, so repeated calls come to rest
// there.
Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
Vector4 Min(const Vector4& a, const Vector4& b);
Vector4 Max(const Vector4& a, const Vector4& b);
Vector4 Project(const Vector4& v, const Vector4& onNormal);

} // namespace engine
