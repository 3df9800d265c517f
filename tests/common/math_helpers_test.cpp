/*
 * Pins down the scalar helpers and the damping functions with fixed numbers and short frame loops.
 * Damping keeps its state in the velocity argument, which each call reads and updates, so the
 * loops pass the same variable from frame to frame. The other helpers are called with constants,
 * mostly at the edges: ties, values outside the range, equal ends and half turns.
 */
#include "common/math.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(Rounding, HalvesGoToTheEvenInteger) {
    struct Case {
        float in;
        int out;
    };
    // Two inputs catch rounding done by adding 0.5 and flooring. In float, 0.49999997 + 0.5
    // becomes 1, and 8388609 + 0.5 becomes 8388610, because whole numbers are already one float
    // step apart there.
    const Case cases[] = {
        {62.5f, 62},      {63.5f, 64},           {-0.5f, 0},  {2.5f, 2}, {0.5f, 0},   {1.5f, 2},
        {-1.5f, -2},      {-2.5f, -2},           {2.4f, 2},   {2.6f, 3}, {-2.6f, -3}, {0.0f, 0},
        {0.49999997f, 0}, {8388609.0f, 8388609}, {-7.0f, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(RoundHalfToEven(c.in), static_cast<float>(c.out)) << c.in;
    }
    // Comparison treats -0 and 0 as equal, so only the sign bit shows that -0.5 rounds to a
    // positive zero.
    EXPECT_FALSE(std::signbit(RoundHalfToEven(-0.5f)));
}

TEST(Rounding, FloorCeilAndSaturation) {
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    EXPECT_EQ(FloorToInt(2.9f), 2);
    EXPECT_EQ(CeilToInt(2.1f), 3);
    // Values outside the int range stick at its ends and NaN gives 0; a bare cast of any of them
    // would be undefined behaviour.
    EXPECT_EQ(RoundToInt(1e10f), INT_MAX);
    EXPECT_EQ(FloorToInt(-1e10f), INT_MIN);
    EXPECT_EQ(CeilToInt(kInfinity), INT_MAX);
    EXPECT_EQ(RoundToInt(std::nanf("")), 0);
}

TEST(DampTowards, ApproachesMonotonicallyWithoutPassingTheTarget) {
    // Starting from 10, one target lies above and one below, so both directions are covered.
    for (const float target : {20.0f, 0.0f}) {
        float value = 10;
        float velocity = 0;
        for (int frame = 1; frame <= 120; ++frame) {
            const float next = DampTowards(value, target, velocity, 0.3f, kInfinity, 1.0f / 60);
            if (target > 10) {
                ASSERT_GE(next, value) << "frame " << frame;
                ASSERT_LE(next, target) << "frame " << frame;
            } else {
                ASSERT_LE(next, value) << "frame " << frame;
                ASSERT_GE(next, target) << "frame " << frame;
            }
            value = next;
        }
        EXPECT_NEAR(value, target, 0.01f);
    }
}

TEST(DampTowards, LandsOnTheGoalWithZeroVelocityInsteadOfOvershooting) {
    // At 100 units a second, 0.1 s would carry the value far beyond 1, so it must stop on the goal
    // and drop its velocity.
    float velocity = 100;
    EXPECT_EQ(DampTowards(0, 1, velocity, 0.3f, kInfinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = -100;
    EXPECT_EQ(DampTowards(5, -1, velocity, 0.3f, kInfinity, 0.1f), -1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(DampTowards, MaxSpeedLimitsProgressAndTinySmoothTimeStaysFinite) {
    float value = 0;
    float velocity = 0;
    // Sixty frames make one second, so a top speed of 2 allows about 2 units of the 100; the
    // bounds leave room for the start.
    for (int frame = 0; frame < 60; ++frame) {
        value = DampTowards(value, 100, velocity, 0.5f, 2.0f, 1.0f / 60);
    }
    EXPECT_GT(value, 1.0f);
    EXPECT_LT(value, 4.0f);

    velocity = 0;
    // A smooth time of 0 must not end in a division by zero; the value practically arrives within
    // one frame.
    const float snapped = DampTowards(0, 1, velocity, 0, kInfinity, 1.0f / 60);
    EXPECT_TRUE(std::isfinite(snapped) && std::isfinite(velocity));
    EXPECT_NEAR(snapped, 1.0f, 1e-3f);

    velocity = 3;
    // When no time passes, value and velocity both stay as they were.
    EXPECT_EQ(DampTowards(4, 9, velocity, 0.3f, kInfinity, 0), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(DampTowards, VectorFollowsTheLineAndNeverOvershoots) {
    const Vector3 target{3, 0, 4};
    Vector3 value{};
    Vector3 velocity{};
    float previousDistance = Distance(value, target);
    for (int frame = 0; frame < 120; ++frame) {
        value = DampTowards(value, target, velocity, 0.3f, kInfinity, 1.0f / 60);
        const float distance = Distance(value, target);
        ASSERT_LE(distance, previousDistance);
        // The path starts at the origin, so the cross product with the target is zero just while
        // the value stays on the straight line.
        ASSERT_NEAR(Magnitude(Cross(value, target)), 0.0f, 1e-4f);
        previousDistance = distance;
    }
    EXPECT_LT(previousDistance, 0.01f);

    velocity = Vector3{0, 0, 200};
    EXPECT_EQ(DampTowards(Vector3{}, Vector3{0, 0, 1}, velocity, 0.3f, kInfinity, 0.1f),
              (Vector3{0, 0, 1}));
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST(ScalarHelpers, ClampLerpAndMoveTowards) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Clamp(-5, 0, 2), 0);
    EXPECT_EQ(Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(InverseLerp(2, 4, 3.5f), 0.75f);
    EXPECT_EQ(InverseLerp(2, 4, 9), 1.0f);
    // Equal ends would mean 0 / 0; the result is fixed at 0.
    EXPECT_EQ(InverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(MoveTowards(0.0f, 1.0f, 0.4f), 0.4f);
    // Only 0.1 is left and the step is 0.4, so the result is the target itself.
    EXPECT_EQ(MoveTowards(0.9f, 1.0f, 0.4f), 1.0f);
    EXPECT_EQ(MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.001f), -1.0f);
}

TEST(ScalarHelpers, WrappingAndAngles) {
    EXPECT_FLOAT_EQ(Repeat(7.5f, 3), 1.5f);
    // Negative input wraps upwards, -0.5 + 3 = 2.5, where fmod would keep the minus sign.
    EXPECT_FLOAT_EQ(Repeat(-0.5f, 3), 2.5f);
    // The way back runs from 2 to 4, so 3.5 gives 4 - 3.5 = 0.5.
    EXPECT_FLOAT_EQ(PingPong(3.5f, 2), 0.5f);
    EXPECT_FLOAT_EQ(PingPong(1.5f, 2), 1.5f);
    struct Case {
        float current;
        float target;
        float delta;
    };
    // The short way round is wanted: 350 - 10 = 340 becomes -20. An exact half turn is reported as
    // +180, also when the target is 540.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-45, 45, 90}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DeltaAngle(c.current, c.target), c.delta) << c.current << " " << c.target;
    }
}

TEST(ScalarHelpers, ApproximatelyIsRelative) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.00001 is too much at
    // 1.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// An orbit offset from distance, pitch and yaw in degrees, as the bear camera places itself.
TEST(DegreesToRadians, OrbitOffsetFromDistancePitchAndYaw) {
    const float distance = 4.5f;
    const float pitch = 30.0f * kDeg2Rad;
    const float yaw = 45.0f * kDeg2Rad;
    // 4.5 * cos 30° is 3.897, and times cos 45° that gives 2.756 for x and z; the height is 4.5 *
    // sin 30° = 2.25.
    const Vector3 offset(distance * std::cos(pitch) * std::cos(yaw), distance * std::sin(pitch),
                         distance * std::cos(pitch) * std::sin(yaw));
    EXPECT_NEAR(offset.x, 2.756f, 5e-4f);
    EXPECT_NEAR(offset.y, 2.25f, 1e-5f);
    EXPECT_NEAR(offset.z, 2.756f, 5e-4f);
    EXPECT_FLOAT_EQ(kDeg2Rad, 0.017453292f);
}

} // namespace
} // namespace engine
