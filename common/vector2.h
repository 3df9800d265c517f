/*
 * A pair of floats with the arithmetic that works on it, constexpr and defined in the header.
 * Functions that need square roots, tolerances or the standard algorithms are only declared here
 * and get their bodies in the source file. Vector3 builds on this header, so here it can be no
 * more than a forward declaration.
 */
#pragma once

#include <stdexcept>

namespace engine {

struct Vector3;

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z; defined in vector3.h, which any caller holding a Vector3 has included.
    constexpr explicit Vector2(const Vector3& v);

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    // Hands out a reference, so v[0] = 5 writes x. Other indices throw; in a constant expression
    // that stops compilation instead.
    constexpr float& operator[](int i) {
        switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Vector2 index must be 0 or 1");
        }
    }
    // The cast reuses the switch above. The result is returned by value, so nothing is written to
    // the const object.
    constexpr float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& v) {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(const Vector2& v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}
// A zero s must be ruled out by the caller, as NormalizeOf does with its minimum length.
constexpr Vector2 operator/(const Vector2& v, float s) {
    return {v.x / s, v.y / s};
}

constexpr float Dot(const Vector2& a, const Vector2& b) {
    return a.x * b.x + a.y * b.y;
}
// Spares the square root when lengths are only compared: (3, 4) gives 25.
constexpr float SqrMagnitude(const Vector2& v) {
    return Dot(v, v);
}
constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
// t is not limited: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}

// Equal when the squared length of the difference is below 1e-10.
bool operator==(const Vector2& a, const Vector2& b);

float Magnitude(const Vector2& v);
float Distance(const Vector2& a, const Vector2& b);
Vector2 Normalize(const Vector2& v);
// Does not overshoot: from (0, 0) to (3, 4), a step of 2 gives (1.2, 1.6) and a step of 5 or more
// gives the target itself.
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
float Angle(const Vector2& from, const Vector2& to);
Vector2 Min(const Vector2& a, const Vector2& b);
Vector2 Max(const Vector2& a, const Vector2& b);
Vector2 Project(const Vector2& v, const Vector2& onNormal);
Vector2 Reflect(const Vector2& direction, const Vector2& normal);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);

} // namespace engine
