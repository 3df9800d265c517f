#include "engine/animation/motion_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Quaternion AsRotation(const Vector4& value) {
    return {value.x, value.y, value.z, value.w};
}

Vector4 AsValue(const Quaternion& rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// Cubic Hermite between a and b over a span of spanSeconds, at the share s of the span.
Vector4 Hermite(const ClipKey& a, const ClipKey& b, float spanSeconds, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value +
           (s3 - 2.0f * s2 + s) * spanSeconds * a.outTangent + (-2.0f * s3 + 3.0f * s2) * b.value +
           (s3 - s2) * spanSeconds * b.inTangent;
}

// The shortest arc from a to b at the share s, from the arc worked out by Prepare.
Vector4 Turn(const ClipKey& a, const ClipKey& b, float s) {
    if (a.inverseSinArc == 0.0f) {
        return AsValue(Slerp(AsRotation(a.value), AsRotation(b.value), s));
    }
    return (std::sin((1.0f - s) * a.arcToNext) * a.value + std::sin(s * a.arcToNext) * b.value) *
           a.inverseSinArc;
}

} // namespace

void ClipCurve::Prepare() {
    if (property != CurveProperty::Rotation) {
        return;
    }
    // Below this arc a blend of the two ends is as good, and the sine too small to divide by.
    constexpr float kShortestArc = 0.001f; // radians
    for (std::size_t i = 1; i < keys.size(); ++i) {
        ClipKey& a = keys[i - 1];
        ClipKey& b = keys[i];
        if (Dot(a.value, b.value) < 0.0f) {
            b.value = -b.value;
        }
        const float arc = std::acos(std::clamp(Dot(a.value, b.value), -1.0f, 1.0f));
        a.arcToNext = arc;
        a.inverseSinArc = arc > kShortestArc ? 1.0f / std::sin(arc) : 0.0f;
    }
}

Vector4 ClipCurve::Sample(float time, std::size_t& span) const {
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    const bool inSpan =
        span + 1 < keys.size() && keys[span].time <= time && time < keys[span + 1].time;
    if (!inSpan) {
        const auto next =
            std::upper_bound(keys.begin(), keys.end(), time,
                             [](float at, const ClipKey& key) { return at < key.time; });
        span = static_cast<std::size_t>(next - keys.begin()) - 1;
    }
    const ClipKey& a = keys[span];
    const ClipKey& b = keys[span + 1];
    const float seconds = b.time - a.time;
    const float s = (time - a.time) / seconds;
    const bool turns = property == CurveProperty::Rotation;
    switch (interpolation) {
    case KeyBlend::Step:
        return a.value;
    case KeyBlend::Linear:
        return turns ? Turn(a, b, s) : a.value + (b.value - a.value) * s;
    case KeyBlend::Cubic:
        return turns ? Turn(a, b, s * s * (3.0f - 2.0f * s)) : Hermite(a, b, seconds, s);
    }
    return a.value;
}

float MotionClip::TimeAt(float elapsedSeconds) const {
    if (loop) {
        const float wrapped = std::fmod(elapsedSeconds, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(elapsedSeconds, 0.0f, length);
}

} // namespace engine
