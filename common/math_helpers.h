#pragma once

#include "common/vector3.h"

#include <cstring>

namespace engine {

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
// Smallest positive normal float.
constexpr float kEpsilon = 1.17549435e-38f;

// Exact comparison: a value counts as changed when any bit of it changed (so -0 differs from 0).
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

constexpr float Clamp(float v, float min, float max) {
    return v < min ? min : (v > max ? max : v);
}
constexpr int Clamp(int v, int min, int max) {
    return v < min ? min : (v > max ? max : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// +1 for zero and positive values, -1 otherwise.
constexpr float Sign(float f) {
    return f >= 0 ? 1.0f : -1.0f;
}

// Steps current towards target by at most maxDelta, landing exactly on target.
float MoveTowards(float current, float target, float maxDelta);

// Critically damped spring towards target that never overshoots it. currentVelocity is carried
// by the caller between calls; smoothTime (seconds, at least 0.0001) is roughly the time to
// reach the target; maxSpeed caps the speed (units per second).
float DampTowards(float current, float target, float& currentVelocity, float smoothTime,
                  float maxSpeed, float frameTime);
Vector3 DampTowards(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                    float smoothTime, float maxSpeed, float frameTime);

// Halves go to the even neighbour: 62.5 -> 62, 63.5 -> 64, -0.5 -> 0.
float RoundHalfToEven(float f);
// The int conversions saturate at the int range; NaN gives 0.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

// Equal within a relative tolerance of 1e-6 (with a tiny absolute floor near zero).
bool Approximately(float a, float b);
// t wrapped into [0, length).
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

} // namespace engine
