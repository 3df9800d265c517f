/*
 * Fixes the conventions of the quaternion type: handedness, Euler order, composition, and what
 * degenerate input gives. Most checks rotate a vector or compare two quaternions with the tolerant
 * equality, which treats q and -q as one rotation. Where that is too forgiving, the tests look at
 * the length, the angle or the single components instead.
 */
#include "common/math.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct RotationCase {
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionAxes, LeftHandedYUpConvention) {
    const float h = std::sqrt(0.5f);
    // A yaw of 90 takes forward (+z) to +x, and a positive pitch tips it down. The axis (0, 5, 0)
    // shows that its length does not matter, and a zero axis gives no turn at all.
    const RotationCase cases[] = {
        {Quaternion::Euler(0, 90, 0), {0, 0, 1}, {1, 0, 0}},
        {Quaternion::Euler(90, 0, 0), {0, 0, 1}, {0, -1, 0}},
        {Quaternion::Euler(0, 0, 90), {1, 0, 0}, {0, 1, 0}},
        {Quaternion::Euler(0, -90, 0), {0, 0, 1}, {-1, 0, 0}},
        {Quaternion::Euler(0, 180, 0), {0, 0, 1}, {0, 0, -1}},
        {Quaternion::Euler(0, 45, 0), {0, 0, -1}, {-h, 0, -h}},
        {Quaternion::Euler(Vector3{0, 90, 0}), {1, 0, 0}, {0, 0, -1}},
        {Quaternion::AngleAxis(90, Vector3{0, 5, 0}), {0, 0, 1}, {1, 0, 0}},
        {Quaternion::AngleAxis(90, Vector3::Zero()), {0, 0, 1}, {0, 0, 1}},
        {Quaternion::Identity(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const RotationCase& c : cases) {
        EXPECT_EQ(c.rotation * c.input, c.expected) << testing::PrintToString(c.rotation);
    }
}

TEST(QuaternionEuler, RotatesAboutZThenXThenY) {
    // The rightmost factor acts first, so this product turns about z, then x, then y.
    const Quaternion composed =
        Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_EQ(Quaternion::Euler(30, 40, 50), composed);
    const Quaternion otherOrder =
        Quaternion::Euler(0, 0, 50) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 40, 0);
    // Guards against angles for which the order would make no difference.
    EXPECT_NE(Quaternion::Euler(30, 40, 50), otherOrder);
}

TEST(QuaternionCompose, ProductAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(10, 70, -20);
    const Quaternion b = Quaternion::Euler(-35, 5, 80);
    const Vector3 v{0.3f, -1.2f, 2.0f};
    EXPECT_EQ((a * b) * v, a * (b * v));
    EXPECT_EQ(Inverse(a) * (a * v), v);
    EXPECT_EQ(a * Inverse(a), Quaternion::Identity());
    // q and -q are one rotation.
    EXPECT_EQ(a, (Quaternion{-a.x, -a.y, -a.z, -a.w}));
}

TEST(QuaternionEulerAngles, KnownAnglesComeBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // At the poles y and z turn about the same axis, so only one combination of them survives: at
    // x = 90 it is the difference, 30 - 20 = 10, and at -90 the sum, 30 + 20 = 50.
    const Case cases[] = {
        {{30, 40, 50}, {30, 40, 50}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 370}, {0, 0, 10}},
        {{0, 0, 0}, {0, 0, 0}},
        {{80, 200, 300}, {80, 200, 300}},
        // Poles: z folds into y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 out = EulerAngles(Quaternion::Euler(c.in));
        EXPECT_NEAR(out.x, c.out.x, 2e-3f) << testing::PrintToString(c.in);
        EXPECT_NEAR(out.y, c.out.y, 2e-3f) << testing::PrintToString(c.in);
        EXPECT_NEAR(out.z, c.out.z, 2e-3f) << testing::PrintToString(c.in);
    }
}

TEST(QuaternionEulerAngles, RoundTripOverAGrid) {
    // Steps of 15 also hit x = 90 and -90, where the angles are ambiguous.
    for (int x = -180; x <= 180; x += 15) {
        for (int y = -360; y <= 360; y += 45) {
            for (int z = -180; z <= 180; z += 30) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 angles = EulerAngles(q);
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(angles[i], 0.0f);
                    // 360 itself is excluded, so a tiny negative angle must not be wrapped and
                    // rounded up to it.
                    ASSERT_LT(angles[i], 360.0f);
                }
                // Rotations are compared, not angles, because one rotation can be written with
                // several sets of angles.
                ASSERT_EQ(Quaternion::Euler(angles), q) << x << " " << y << " " << z;
            }
        }
    }
}

TEST(QuaternionLookRotation, ForwardExactAndUpAsCloseAsPossible) {
    const Quaternion back = Quaternion::LookRotation(Vector3{0, 0, -1});
    EXPECT_EQ(back * Vector3::Forward(), (Vector3{0, 0, -1}));
    EXPECT_EQ(back * Vector3::Up(), (Vector3{0, 1, 0}));
    // Facing backwards with the head still up puts the right-hand side at -x.
    EXPECT_EQ(back * Vector3::Right(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(Quaternion::LookRotation(Vector3{1, 0, 0}) * Vector3::Right(), (Vector3{0, 0, -1}));

    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // Chosen to reach every branch of the basis-to-rotation conversion.
    const Case cases[] = {
        {{0.3f, -0.8f, 0.5f}, {0, 1, 0}},
        {{0, 0.9f, -0.1f}, {0, 1, 0}},
        {{-0.2f, -0.1f, -0.97f}, {0, 1, 0}},
        {{0, 0, -1}, {0, -1, 0}},
        {{0, 0, 1}, {0, -1, 0}},
        {{-5, 0, 0}, {0, 0, 3}},
        {{2.756f, -2.25f, 2.756f}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f);
        EXPECT_EQ(q * Vector3::Forward(), Normalize(c.forward));
        // The up vector is only a hint when forward is tilted. What must hold is that right stays
        // perpendicular to it and that the resulting up leans to its side, not away from it.
        EXPECT_NEAR(Dot(q * Vector3::Right(), c.up), 0.0f, 1e-5f);
        EXPECT_GT(Dot(up, c.up), 0.0f);
    }
}

TEST(QuaternionLookRotation, DegenerateInputs) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward along the default up leaves the roll undefined, since their cross product is zero.
    // Only unit length and the forward direction are therefore required.
    const Vector3 parallel[] = {{0, 1, 0}, {0, -4, 0}};
    for (const Vector3& forward : parallel) {
        const Quaternion q = Quaternion::LookRotation(forward);
        EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f);
        EXPECT_EQ(q * Vector3::Forward(), Normalize(forward));
    }
}

TEST(QuaternionFromToRotation, CarriesFromOntoTo) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Three pairs point in opposite directions, where the cross product gives no axis and any
    // perpendicular one will do. The pair with (-3, 0, 0) also has unequal lengths.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {0, 0, -1}},    {{1, 0, 0}, {-3, 0, 0}},
        {{0, 2, 0}, {0, 2, 0}}, {{1, 2, 3}, {-3, 0.5f, 1}}, {{0, -1, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f);
        EXPECT_EQ(q * Normalize(c.from), Normalize(c.to))
            << testing::PrintToString(c.from) << " " << testing::PrintToString(c.to);
    }
    // A zero vector has no direction to carry over, so nothing is turned.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionAngle, DegreesBetweenRotations) {
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Angle(Quaternion::Identity(), a), 90.0f, 1e-3f);
    // The negated quaternion is the same rotation, so the angle is 0 and not 360.
    EXPECT_NEAR(Angle(a, Quaternion{-a.x, -a.y, -a.z, -a.w}), 0.0f, 1e-3f);
    EXPECT_NEAR(Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, -170)), 180.0f, 1e-3f);
    // The cosine of so small a half angle rounds to 1 in float, so taking its arc cosine would
    // give 0 instead of 0.01.
    EXPECT_NEAR(Angle(Quaternion::Identity(), Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);
}

TEST(QuaternionSlerp, ShortestPathAndClampedT) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    const Quaternion negatedTo{-to.x, -to.y, -to.z, -to.w};
    EXPECT_EQ(Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0));
    // The negated end must be flipped first; otherwise the blend would take the long way round.
    EXPECT_EQ(Slerp(from, negatedTo, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Slerp(from, to, 0.0f), from);
    EXPECT_EQ(Slerp(from, to, 2.0f), to);
    EXPECT_EQ(Slerp(from, to, -1.0f), from);
    EXPECT_EQ(SlerpUnclamped(from, to, 2.0f), Quaternion::Euler(0, 180, 0));
    // Nearly equal ends take the linear path and still give a unit quaternion.
    const Quaternion near = Slerp(from, Quaternion::Euler(0, 1, 0), 0.5f);
    EXPECT_NEAR(Dot(near, near), 1.0f, 1e-6f);
    EXPECT_EQ(near, Quaternion::Euler(0, 0.5f, 0));
    const Quaternion same = Quaternion::Euler(20, 30, 40);
    // Between equal ends the sine of the angle is 0, and dividing by it would give NaN.
    const Quaternion selfBlend = Slerp(same, same, 0.3f);
    EXPECT_TRUE(std::isfinite(selfBlend.w));
    EXPECT_EQ(selfBlend, same);
}

TEST(QuaternionRotateTowards, FixedStepsThenExactlyOnTarget) {
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion current = Quaternion::Identity();
    // Eight steps of 10 leave 10 degrees, so the following step of 15 is larger than the rest and
    // must stop on the target.
    for (int step = 1; step <= 8; ++step) {
        current = RotateTowards(current, to, 10);
        EXPECT_NEAR(Angle(current, to), 90.0f - 10.0f * step, 1e-3f);
    }
    current = RotateTowards(current, to, 15);
    // Components are compared directly, because the tolerant equality would also accept a near
    // miss or the negated quaternion.
    EXPECT_TRUE(current.x == to.x && current.y == to.y && current.z == to.z && current.w == to.w);
}

TEST(QuaternionNormalize, UnitLengthAndDegenerateToIdentity) {
    // The length is 5, which gives 3 / 5 and 4 / 5.
    const Quaternion n = Normalize(Quaternion{0, 3, 0, 4});
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.w, 0.8f);
    EXPECT_EQ(Normalize(Quaternion{0, 0, 0, 0}), Quaternion::Identity());
}

} // namespace
} // namespace engine
