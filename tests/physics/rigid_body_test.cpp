/*
 * Checks how rigid bodies answer to forces, locks, drag, gravity, sleep, fast motion and changes
 * to their transforms. Each test builds a small scene through PhysicsScene, runs a known number of
 * 0.02 second steps and compares the result with a value worked out by hand. Tolerances leave room
 * for stepwise integration, while exact comparisons mark values that must not drift at all. Bodies
 * that should feel only the push under test are created without gravity.
 */
#include "physics_scene.h"

#include <cstring>

namespace physics_test {
namespace {

using engine::ForceKind;
using engine::Locks;
using engine::Vector3;

class Bodies : public PhysicsScene {};

struct ForceCase {
    const char* name;
    ForceKind kind;
    float mass;
    Vector3 push;
    Vector3 velocityChange; // after one step
};

class ForceKinds : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceKinds, ChangeTheVelocityByTheirRule) {
    const ForceCase& c = GetParam();
    auto& cube = Object("Cube", {0, 0, 0});
    Box(cube);
    auto& body = Body(cube, false, false);
    body.SetMass(c.mass);
    // The body starts at rest without gravity, so its velocity after the second step is the change
    // the push made.
    Step();
    body.ApplyForce(c.push, c.kind);
    Step();
    ExpectNear(body.velocity(), c.velocityChange, 1e-5f);
}

// An impulse is divided by mass: 3 / 2 = 1.5. A force is also multiplied by the step: 100 / 2 *
// 0.02 = 1. An acceleration skips the mass: 50 * 0.02 = 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ForceKinds,
    ::testing::Values(
        ForceCase{"ImpulseOneKilogram", ForceKind::Impulse, 1.0f, {3, 4, -2}, {3, 4, -2}},
        ForceCase{"ImpulseTwoKilograms", ForceKind::Impulse, 2.0f, {3, 4, -2}, {1.5f, 2, -1}},
        ForceCase{
            "VelocityChangeIgnoresMass", ForceKind::VelocityChange, 5.0f, {1, 0, 0}, {1, 0, 0}},
        ForceCase{"ForceActsForOneStep", ForceKind::Force, 2.0f, {100, 0, 0}, {1, 0, 0}},
        ForceCase{"AccelerationIgnoresMass", ForceKind::Acceleration, 4.0f, {0, 50, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ImpulseOfDistanceTimesSpeedOnAOneKilogramBodyIsExact) {
    auto& cube = Object("Cube", {2, 3, 4});
    Box(cube);
    auto& body = Body(cube, true, true);
    Step();
    // The launcher: held kinematic, then set free and pushed in one go.
    const Vector3 d = Vector3(10, 5, -4) - cube.transform().position();
    // No step runs between these calls, so the impulse has to survive the switch from kinematic.
    // With gravity left on, y would be off by 9.81 * 0.02 = 0.1962.
    body.SetKinematic(false);
    body.SetGravity(false);
    body.ApplyForce(d * 1.5f, ForceKind::Impulse);
    Step();
    // d is (8, 2, -8), so the expected velocity is (12, 3, -12). Floats hold these values exactly,
    // which allows the comparison without a tolerance.
    const Vector3 expected = d * 1.5f;
    EXPECT_EQ(body.velocity().x, expected.x);
    EXPECT_EQ(body.velocity().y, expected.y);
    EXPECT_EQ(body.velocity().z, expected.z);
}

TEST_F(Bodies, RelativeForceUsesTheBodysAxes) {
    auto& cube = Object("Cube", {0, 0, 0});
    cube.transform().SetAngles({0, 90, 0});
    Box(cube);
    auto& body = Body(cube, false, false);
    // A turn of 90 degrees about y carries the body's z axis onto the world's x axis, so a push of
    // 2 along local z comes out as 2 along x.
    body.ApplyLocalForce({0, 0, 2}, ForceKind::VelocityChange);
    Step();
    ExpectNear(body.velocity(), {2, 0, 0});
}

TEST_F(Bodies, LocksHoldAgainstGravityPushesAndTorques) {
    auto& floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {20, 1, 20});
    auto& cube = Object("Cube", {0, 3, 0});
    cube.transform().SetAngles({0, 30, 0});
    Box(cube);
    auto& body = Body(cube);
    body.SetLocks(Locks::PositionY | Locks::Rotation);
    const engine::Quaternion turned = cube.transform().rotation();
    // The pushes are renewed before each step because a force acts for one step only. Thirty steps
    // make the 0.6 seconds used below.
    for (int i = 0; i < 30; ++i) {
        body.ApplyForce({5, -50, 1});
        body.ApplyTorque({3, 7, 1}, ForceKind::Impulse);
        Step();
    }
    EXPECT_EQ(cube.transform().position().y, 3.0f);
    // The formula gives 0.9. Adding up thirty steps gives 5 * 0.02 * 0.02 * 465 = 0.93, which the
    // tolerance covers.
    EXPECT_NEAR(cube.transform().position().x, 0.5f * 5.0f * 0.6f * 0.6f, 0.05f); // x is free
    const engine::Quaternion after = cube.transform().rotation();
    // Compares bytes, so a locked rotation may not even be normalised again.
    EXPECT_EQ(std::memcmp(&turned, &after, sizeof(turned)), 0);
    EXPECT_EQ(body.angularVelocity(), Vector3());
}

TEST_F(Bodies, GravityDragAndKinematicBehave) {
    auto& falling = Object("Falling", {0, 10, 0});
    Box(falling);
    auto& fallingBody = Body(falling);
    auto& floating = Object("Floating", {5, 10, 0});
    Box(floating);
    Body(floating, false, false);
    auto& held = Object("Held", {10, 10, 0});
    Box(held);
    Body(held, true);
    auto& dragged = Object("Dragged", {15, 10, 0});
    Box(dragged);
    auto& draggedBody = Body(dragged, false, false);
    draggedBody.SetDrag(5.0f);
    draggedBody.SetVelocity({10, 0, 0});
    Step(25); // half a second
    // The formula gives a fall of 1.226 and 25 separate steps give 1.275, hence the wide
    // tolerance. The speed has no such error.
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(fallingBody.velocity().y, -9.81f * 0.5f, 1e-3f);
    EXPECT_EQ(floating.transform().position().y, 10.0f);
    EXPECT_EQ(held.transform().position().y, 10.0f);
    // v / (1 + drag dt) each step: 10 / 1.1^25.
    EXPECT_NEAR(draggedBody.velocity().x, 10.0f / std::pow(1.1f, 25.0f), 1e-3f);
}

// Balls covering 3.5 times the wall's thickness in a step, in lanes of their own: the discrete
// one passes, the swept one is held, and slowed by the wall in the very step it arrives.
TEST_F(Bodies, OnlyContinuousDetectionStopsAFastBallAtAThinWall) {
    // The wall spans x from 4.9 to 5.1. The discrete ball's centre is at 4.55 after six steps and
    // at 5.25 after seven, so with a radius of 0.1 it touches the wall at neither.
    Box(Object("Wall", {5, 0, 0}), {0.2f, 10, 10});
    const auto ball = [&](const char* name, float lane, engine::Detection detection) {
        auto& object = Object(name, {0.35f, 0, lane});
        Sphere(object, 0.1f);
        auto& body = Body(object, false, false);
        body.SetDetection(detection);
        body.SetVelocity({35, 0, 0}); // 0.7 a step: from 0.2 short of the wall to 0.05 past it
        return &body;
    };
    const engine::RigidBody* discrete = ball("Discrete", -2, engine::Detection::Discrete);
    const engine::RigidBody* swept = ball("Swept", 2, engine::Detection::Continuous);
    // The seventh step is the one that would carry a ball across; stopping there shows that the
    // swept ball loses speed in that same step.
    Step(7);
    EXPECT_GT(discrete->transform().position().x, 5.0f);
    EXPECT_LT(swept->transform().position().x, 5.0f);
    EXPECT_LT(swept->velocity().x, 30.0f);
}

TEST_F(Bodies, ChangedGravitySettingActsOnBodies) {
    physics.gravity = {0, 0, 9.81f};
    auto& cube = Object("Cube", {0, 0, 0});
    Box(cube);
    auto& body = Body(cube);
    Step(10);
    EXPECT_NEAR(body.velocity().z, 9.81f * 0.2f, 1e-3f);
    // Exactly zero, as the new setting replaces the downward default instead of adding to it.
    EXPECT_EQ(body.velocity().y, 0.0f);
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    auto& pusher = Object("Pusher", {-2, 0, 0});
    Box(pusher);
    Body(pusher, true);
    auto& crate = Object("Crate", {0, 0, 0});
    Box(crate);
    Body(crate, false, false);
    // The pusher moves 40 * 0.05 = 2 in all. Its front face starts at -1.5 and meets the crate's
    // near face at -0.5 after about 20 steps, then ends at 0.5, so the crate's centre must be
    // carried past that.
    for (int i = 0; i < 40; ++i) {
        pusher.transform().Translate({0.05f, 0, 0}, engine::Axes::World);
        Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-5f);
    EXPECT_GT(crate.transform().position().x, 0.5f);
}

// A resting body's pose is read only when its transform reports a change, by its own move
// or by an ancestor's.
struct Lift {
    const char* name;
    void (*lift)(engine::SceneObject& rig, engine::SceneObject& crate);
};

class SleepingBodyLifted : public PhysicsScene, public ::testing::WithParamInterface<Lift> {};

// Lets the crate fall asleep on the floor, lifts it to y = 3 and runs five steps. They drop it by
// about 9.81 * 0.0004 * 15 = 0.06, to 2.94. A crate whose new pose was missed would still be near
// 0.5, and one that was moved but not woken would stay at 3, above the 2.99 limit.
TEST_P(SleepingBodyLifted, WakesAndFallsFromWhereItWasPut) {
    auto& floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {20, 1, 20});
    auto& rig = Object("Rig", {0, 0, 0});
    auto& crate = Object("Crate", {0, 0.5f, 0}, &rig.transform());
    Box(crate);
    auto& body = Body(crate);
    for (int frame = 0; frame < 400 && !body.asleep(); ++frame) {
        Step();
    }
    ASSERT_TRUE(body.asleep());

    GetParam().lift(rig, crate);
    Step(5);
    EXPECT_FALSE(body.asleep());
    EXPECT_LT(crate.transform().position().y, 2.99f);
    EXPECT_GT(crate.transform().position().y, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SleepingBodyLifted,
    ::testing::Values(
        Lift{"ByItsTransform",
             [](engine::SceneObject&, engine::SceneObject& crate) {
                 crate.transform().SetPosition({0, 3, 0});
             }},
        Lift{"ByItsParent",
             [](engine::SceneObject& rig, engine::SceneObject& crate) {
                 // Leaves the crate's own local position alone. With that at about 0.5, the rig
                 // goes to 2.5 and the crate ends at 3 in the world.
                 rig.transform().SetPosition({0, 3 - crate.transform().localPosition().y, 0});
             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, CollidersOfChildObjectsMoveWithTheirBody) {
    auto& floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {20, 1, 20});
    auto& cart = Object("Cart", {0, 3, 0});
    // The cart has no collider of its own; only the wheel's sphere can hold the body up. The wheel
    // rests with its centre at its radius, 0.5, and the cart keeps its offset of 0.5 above that.
    Body(cart);
    auto& wheel = Object("Wheel", {0, 2.5f, 0}, &cart.transform());
    Sphere(wheel, 0.5f);
    Step(80);
    EXPECT_NEAR(wheel.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(cart.transform().position().y, 1.0f, 0.05f);
}

TEST_F(Bodies, InterpolatedBodyShowsAPoseBetweenSteps) {
    auto& cube = Object("Cube", {0, 0, 0});
    Box(cube);
    auto& body = Body(cube, false, false);
    body.interpolation = engine::Interpolation::Interpolate;
    body.SetVelocity({1, 0, 0});
    world.Frame(0.02f);
    world.Frame(0.02f); // the body is at 0.04, the previous step at 0.02
    // Too short for a step of its own, so only the shown pose moves: 0.02 + 0.5 * (0.04 - 0.02) =
    // 0.03.
    world.Frame(0.01f); // half way to the next step: the pose shown lies between
    EXPECT_NEAR(cube.transform().position().x, 0.03f, 1e-5f);
    // Completes the third step. The body itself reaches 0.06, while the pose shown trails by one
    // step at 0.04.
    world.Frame(0.01f);
    EXPECT_NEAR(cube.transform().position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-6f);
}

class NeedsBody : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<NeedsBody>& t) {
        t.Extends<engine::Behaviour>();
        // Declared with the type, so adding this component to an object without a body also adds
        // the body.
        t.Requires<engine::RigidBody>();
    }
};

TEST_F(Bodies, AComponentThatNeedsABodyGetsOne) {
    auto& meteor = Object("Meteor", {0, 0, 0});
    meteor.Add<NeedsBody>();
    EXPECT_NE(meteor.Get<engine::RigidBody>(), nullptr);
}

} // namespace
} // namespace physics_test
