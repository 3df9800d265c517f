/*
 * Defines a four-channel colour value and the arithmetic on it. The operators work channel by
 * channel and treat alpha like the other three, so sums can leave the nominal range. ToVector4 and
 * FromVector4 carry r, g, b, a to x, y, z, w and back unchanged.
 */
#pragma once

#include "common/vector4.h"

namespace engine {

// Linear RGBA, each channel nominally in [0, 1] (not clamped by the arithmetic).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    // A default colour is therefore opaque black, unlike Clear(), whose alpha is 0.
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Yellow() { return {1, 1, 0, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

constexpr Color operator+(const Color& p, const Color& q) {
    return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
}
// Alpha is subtracted too: White() - Red() gives (0, 1, 1, 0), which has no opacity left.
constexpr Color operator-(const Color& p, const Color& q) {
    return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
}
constexpr Color operator*(const Color& p, const Color& q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}
constexpr Color operator*(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}
// No check for a zero divisor; the caller has to pass a non-zero s.
constexpr Color operator/(const Color& c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}

constexpr Vector4 ToVector4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
constexpr Color FromVector4(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// Equal when the squared distance of the four channels is below 1e-10.
bool operator==(const Color& p, const Color& q);
// t clamped to [0, 1].
Color Lerp(const Color& from, const Color& to, float t);

} // namespace engine
