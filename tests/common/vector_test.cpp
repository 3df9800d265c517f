/*
 * Checks the two-, three- and four-component vectors: angles, normalising, stepping, equality,
 * arithmetic and geometry. Much of it concerns thresholds, where very short vectors count as zero
 * and very close ones as equal. Since == has that tolerance, the tests that need an exact landing
 * compare the components one by one.
 */
#include "common/math.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

static_assert(Vector3::Forward().z == 1 && Cross(Vector3::Right(), Vector3::Up()).z == 1,
              "left-handed: right x up = forward, usable at compile time");

struct AngleCase {
    Vector3 from;
    Vector3 to;
    float degrees;
};

TEST(VectorAngle, KnownPairs) {
    // The first pair has a cosine of -0.8, which is 143.13 degrees. Lengths cancel out, and a zero
    // vector gives 0 rather than NaN.
    const AngleCase cases[] = {
        {{0.6f, 0, 0.8f}, {0, 0, -1}, 143.130102f},
        {{-0.1f, 0, 0.995f}, {0, 0, -1}, 174.260902f},
        {{1, 0, 0}, {-0.173648178f, 0, 0.984807753f}, 100.0f},
        {{0, 3, 0}, {0, 0, 0.5f}, 90.0f},
        {{2, 2, 0}, {1, 1, 0}, 0.0f},
        {{1, 0, 0}, {-4, 0, 0}, 180.0f},
        {{0, 0, 0}, {0, 0, 0}, 0.0f},
        {{0, 0, 0}, {1, 0, 0}, 0.0f},
        // sqrt(1e-16 * 1e-16) is below the 1e-15 threshold; with 1e-7 components it is not.
        {{1e-8f, 0, 0}, {0, 1e-8f, 0}, 0.0f},
        {{1e-7f, 0, 0}, {0, 1e-7f, 0}, 90.0f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Angle(c.from, c.to), c.degrees, 1e-3f)
            << "from " << testing::PrintToString(c.from) << " to " << testing::PrintToString(c.to);
    }
    EXPECT_GT(Angle(Vector3{-0.1f, 0, 0.995f}, Vector3{0, 0, -1}), 120.0f);
    EXPECT_NEAR(Angle(Vector2{1, 0}, Vector2{-1, 1}), 135.0f, 1e-3f);
    EXPECT_EQ(Angle(Vector2{}, Vector2{1, 1}), 0.0f);
}

TEST(VectorNormalize, ZeroAtOrBelowThresholdUnitAbove) {
    // A length of 0.00001 still counts as zero, while 0.000011 is scaled up to full length.
    EXPECT_EQ(Normalize(Vector3{0.00001f, 0, 0}), Vector3::Zero());
    EXPECT_EQ(Normalize(Vector3{0, 0, 0}), Vector3::Zero());
    EXPECT_NEAR(Magnitude(Normalize(Vector3{0.000011f, 0, 0})), 1.0f, 1e-6f);
    EXPECT_EQ(Normalize(Vector2{0, -0.00001f}), Vector2::Zero());
    EXPECT_EQ(Normalize(Vector2{0, -0.000011f}), (Vector2{0, -1}));
    EXPECT_EQ(Normalize(Vector4{0, 0, 0, 0.00001f}), Vector4::Zero());
    EXPECT_EQ(Normalize(Vector3{3, 0, -4}), (Vector3{0.6f, 0, -0.8f}));
}

TEST(VectorMoveTowards, StepsByMaxDeltaAndLandsExactlyOnGoal) {
    const Vector3 goal{1.3f, -2.7f, 0.45f};
    Vector3 current{0, 0, 0};
    int steps = 0;
    // Ends only on an exact landing; == would already accept a point within 1e-5 of the goal.
    while (!(current.x == goal.x && current.y == goal.y && current.z == goal.z)) {
        const float before = Distance(current, goal);
        current = MoveTowards(current, goal, 0.25f);
        const float after = Distance(current, goal);
        // The last step covers just the remaining distance, so it is left out of the 0.25 check.
        if (after > 0) {
            EXPECT_NEAR(before - after, 0.25f, 1e-5f);
        }
        // Stops the loop if the goal is never hit exactly.
        ASSERT_LT(++steps, 100);
    }
    // The goal is about 3.03 away, and 3.03 / 0.25 = 12.1, so it takes 13 steps.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(Magnitude(goal) / 0.25f)));

    // Already at the goal, with no distance to divide by.
    EXPECT_EQ(MoveTowards(goal, goal, 0.0f).x, goal.x);
    // A negative delta moves away from the goal.
    EXPECT_EQ(MoveTowards(Vector3{}, Vector3{1, 0, 0}, -2.0f), (Vector3{-2, 0, 0}));
    const Vector2 landed = MoveTowards(Vector2{0.1f, 0.2f}, Vector2{0.3f, 0.4f}, 1.0f);
    EXPECT_TRUE(landed.x == 0.3f && landed.y == 0.4f);
}

TEST(VectorEquality, SquaredDistanceBelowOneTenBillionth) {
    // The squared distance is compared with 1e-10: 0.9e-5 squared is 0.81e-10 and matches, 1.1e-5
    // squared is 1.21e-10 and does not.
    EXPECT_EQ(Vector3{}, (Vector3{0.9e-5f, 0, 0}));
    EXPECT_NE(Vector3{}, (Vector3{1.1e-5f, 0, 0}));
    EXPECT_NE(Vector2{}, (Vector2{0, 1.1e-5f}));
    EXPECT_EQ(Vector4{}, (Vector4{0, 0, 0, 0.9e-5f}));
    EXPECT_NE(Vector4{}, (Vector4{0, 0, 0, 1.1e-5f}));
}

TEST(VectorArithmetic, OperatorsIndexingAndConversions) {
    // Step by step v becomes (2, 3, 4), (4, 6, 8), (4, 6, 0) and (2, 3, 0).
    Vector3 v{1, 2, 3};
    v += Vector3{1, 1, 1};
    v *= 2;
    v -= Vector3{0, 0, 8};
    v /= 2;
    EXPECT_EQ(v, (Vector3{2, 3, 0}));
    // Adds up as (4, 6, 0) - (1, 1.5, 0) - (2, 3, 0).
    EXPECT_EQ(2.0f * v - v / 2 + -v, (Vector3{1, 1.5f, 0}));
    v[2] = 7;
    EXPECT_EQ(v[2], 7.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW((Vector2{}[-1]), std::out_of_range);
    EXPECT_THROW((Vector4{}[4]), std::out_of_range);

    // Going from two to three components sets z to 0, and going back drops it.
    EXPECT_EQ(Vector3(Vector2{4, 5}), (Vector3{4, 5, 0}));
    EXPECT_EQ(Vector2(Vector3{4, 5, 6}), (Vector2{4, 5}));
    EXPECT_EQ(Scale(Vector3{1, 2, 3}, Vector3{-1, 0.5f, 2}), (Vector3{-1, 1, 6}));
    EXPECT_EQ(Min(Vector3{1, 5, -2}, Vector3{3, -1, -2}), (Vector3{1, -1, -2}));
    EXPECT_EQ(Max(Vector2{1, 5}, Vector2{3, -1}), (Vector2{3, 5}));
    EXPECT_FLOAT_EQ(Distance(Vector3{1, 1, 1}, Vector3{3, 3, 2}), 3.0f);
}

TEST(VectorLerp, ClampedAndUnclamped) {
    const Vector3 a{0, 10, 0};
    const Vector3 b{10, 0, 0};
    EXPECT_EQ(Lerp(a, b, 0.25f), (Vector3{2.5f, 7.5f, 0}));
    EXPECT_EQ(Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Lerp(a, b, -1.0f), a);
    // Without clamping the line runs on past b by half its length.
    EXPECT_EQ(LerpUnclamped(a, b, 1.5f), (Vector3{15, -5, 0}));
    EXPECT_EQ(Lerp(Vector2{0, 0}, Vector2{2, 2}, 3.0f), (Vector2{2, 2}));
    EXPECT_EQ(Lerp(Vector4{}, Vector4::One(), 0.5f), (Vector4{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(VectorGeometry, ProjectReflectAndClampMagnitude) {
    // The dot product 8 over the squared length 4 gives 2 times (0, 2, 0), so the axis need not
    // have unit length.
    EXPECT_EQ(Project(Vector3{3, 4, 5}, Vector3{0, 2, 0}), (Vector3{0, 4, 0}));
    // A zero axis would divide by zero; the projection is zero instead.
    EXPECT_EQ(Project(Vector3{3, 4, 5}, Vector3{}), Vector3::Zero());
    EXPECT_EQ(ProjectOnPlane(Vector3{3, 4, 5}, Vector3{0, 10, 0}), (Vector3{3, 0, 5}));
    EXPECT_EQ(Reflect(Vector3{1, -1, 0}, Vector3::Up()), (Vector3{1, 1, 0}));
    // The dot product with the normal is -1, so twice the normal is added: (1 - 2, -1).
    EXPECT_EQ(Reflect(Vector2{1, -1}, Vector2{-1, 0}), (Vector2{-1, -1}));
    // The length of 10 is cut to 5, so each component is halved; the shorter vector below stays as
    // it is.
    EXPECT_EQ(ClampMagnitude(Vector3{0, 6, 8}, 5), (Vector3{0, 3, 4}));
    EXPECT_EQ(ClampMagnitude(Vector3{0, 3, 0}, 5), (Vector3{0, 3, 0}));
    EXPECT_EQ(ClampMagnitude(Vector2{6, 8}, 0), Vector2::Zero());
}

} // namespace
} // namespace engine
