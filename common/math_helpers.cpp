/*
 * Provides scalar stepping, spring damping, rounding, tolerance and wrapping functions. Both
 * DampTowards overloads draw their constants from DampingFor and keep no state here, so the caller
 * must hand the same velocity variable back on each call. The int conversions round in float first
 * and then pass through SaturatingToInt. PingPong and DeltaAngle are built on Repeat.
 */
#include "common/math_helpers.h"

#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinSmoothTime = 0.0001f;
constexpr float kApproximatelyRelative = 1e-6f;

// Spring constants of one DampTowards step: omega = 2 / smoothTime, and the decay
// exp(-omega * dt) by its cubic approximation.
struct Damping {
    float omega;
    float decay;
};

// smoothTime must be above zero, which both callers ensure by raising it to kMinSmoothTime first.
// For smoothTime 1 and frameTime 0.1, omega is 2, x is 0.2 and decay is about 0.819.
Damping DampingFor(float smoothTime, float frameTime) {
    const float omega = 2 / smoothTime;
    const float x = omega * frameTime;
    return {omega, 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x)};
}

// float -> int without undefined behaviour: out-of-range values saturate, NaN gives 0.
int SaturatingToInt(float f) {
    if (std::isnan(f)) {
        return 0;
    }
    // 2^31 is exact in float; everything at or above it is beyond INT_MAX.
    if (f >= 2147483648.0f) {
        return INT_MAX;
    }
    if (f <= -2147483648.0f) {
        return INT_MIN;
    }
    // The cast is defined here because the checks above have removed NaN and values outside the
    // int range.
    return static_cast<int>(f);
}

} // namespace

// The distance test comes first so that the last step cannot overshoot: 9 towards 10 by 3 gives
// 10. A negative maxDelta fails that test and moves away from target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float DampTowards(float current, float target, float& currentVelocity, float smoothTime,
                  float maxSpeed, float frameTime) {
    smoothTime = std::fmax(kMinSmoothTime, smoothTime);
    const Damping d = DampingFor(smoothTime, frameTime);
    // Kept because target is overwritten below with a nearer point when the speed limit applies,
    // while the overshoot test needs the real one.
    const float goal = target;

    // Limiting the distance the spring sees is what limits its speed.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    // From rest at 0 towards 10, with smoothTime 1, frameTime 0.1 and no limit reached, change is
    // -10 and temp is -2. The velocity becomes about 3.28 and the output 10 - 12 * 0.819, about
    // 0.17.
    const float temp = (currentVelocity + d.omega * change) * frameTime;
    currentVelocity = (currentVelocity - d.omega * temp) * d.decay;
    float output = target + (change + temp) * d.decay;

    // Passed the goal in the direction of travel: land on it and stop.
    if ((goal - current > 0) == (output > goal)) {
        output = goal;
        currentVelocity = 0;
    }
    return output;
}

Vector3 DampTowards(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                    float smoothTime, float maxSpeed, float frameTime) {
    smoothTime = std::fmax(kMinSmoothTime, smoothTime);
    const Damping d = DampingFor(smoothTime, frameTime);

    const float maxChange = maxSpeed * smoothTime;
    // The limit applies to the length of the offset, not to each axis, so the direction of the
    // pull is kept.
    const Vector3 change = ClampMagnitude(current - target, maxChange);
    const Vector3 limitedTarget = current - change;

    const Vector3 temp = (currentVelocity + d.omega * change) * frameTime;
    currentVelocity = (currentVelocity - d.omega * temp) * d.decay;
    Vector3 output = limitedTarget + (change + temp) * d.decay;

    // A positive dot product means output lies beyond the unlimited target as seen from current.
    if (Dot(target - current, output - target) > 0) {
        output = target;
        currentVelocity = Vector3::Zero();
    }
    return output;
}

float RoundHalfToEven(float f) {
    const float below = std::floor(f);
    // Exact: the fraction of a float is itself representable.
    const float fraction = f - below;
    if (fraction > 0.5f) {
        return below + 1;
    }
    if (fraction < 0.5f) {
        return below;
    }
    // Only exact halves, NaN and infinities get here. For -0.5, below is -1, which is odd, so the
    // result is 0.
    return std::fmod(below, 2.0f) == 0 ? below : below + 1;
}

int RoundToInt(float f) {
    return SaturatingToInt(RoundHalfToEven(f));
}
int FloorToInt(float f) {
    return SaturatingToInt(std::floor(f));
}
int CeilToInt(float f) {
    return SaturatingToInt(std::ceil(f));
}

bool Approximately(float a, float b) {
    const float tolerance =
        std::fmax(kApproximatelyRelative * std::fmax(std::fabs(a), std::fabs(b)), kEpsilon * 8);
    return std::fabs(b - a) < tolerance;
}

float Repeat(float t, float length) {
    // floor rounds downwards, so negative input wraps up from the far end: -30 with length 360
    // gives 330. The clamp holds rounding error inside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    // One full bounce takes twice the length. With length 3, t = 4 gives 3 - |4 - 3| = 2.
    const float wrapped = Repeat(t, length * 2);
    return length - std::fabs(wrapped - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360);
    // Turns above a half circle go the other way: from 10 to 350 is 340, reported as -20. Exactly
    // 180 stays positive.
    if (delta > 180) {
        delta -= 360;
    }
    return delta;
}

} // namespace engine
