#include "physics_scene.h"

namespace physics_test {
namespace {

using engine::MoveSides;
using engine::Vector3;

class Controllers : public PhysicsScene {
protected:
    engine::CharacterController& Player(Vector3 position) {
        auto& player = Object("Player", position);
        player.tag = "Player";
        return player.Add<engine::CharacterController>();
    }
    // A floor whose top is at height 0.
    void Floor() {
        auto& floor = Object("Floor", {0, -0.5f, 0});
        Box(floor, {40, 1, 40});
    }
    // A player standing on the floor at the origin.
    engine::CharacterController& StandingPlayer() {
        Floor();
        auto& controller = Player({0, 1.1f, 0});
        Step();
        controller.Move({0, -0.5f, 0});
        return controller;
    }
    // Walks +Z at 4 units a second for a second of 60 frames, pressed to the ground.
    void WalkForward(engine::CharacterController& controller) {
        for (int i = 0; i < 60; ++i) {
            controller.Move({0, -0.05f, 4.0f / 60.0f});
        }
    }
};

TEST_F(Controllers, SlidesAlongAWallAndReportsTheHit) {
    auto& wall = Object("Wall", {0, 1, 3});
    auto& wallBox = Box(wall, {20, 4, 1});
    auto& controller = Player({0, 1, 0});
    Probe& probe = Listen(controller.object());
    Step();
    const MoveSides flags = controller.Move({1, 0, 4});
    EXPECT_TRUE(engine::HasFlag(flags, MoveSides::Sides));
    const Vector3 at = controller.transform().position();
    EXPECT_NEAR(at.z, 2.5f - 0.5f - controller.skin, 0.02f); // held by the wall's face
    EXPECT_NEAR(at.x, 1.0f, 0.05f);                          // the sideways part survives
    EXPECT_NEAR(at.y, 1.0f, 1e-5f);
    ASSERT_EQ(probe.controllerHits.size(), 1u);
    const engine::ControllerHit& hit = probe.controllerHits[0];
    EXPECT_EQ(hit.collider, &wallBox);
    EXPECT_EQ(hit.controller, &controller);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.5f, 0.02f);
    ExpectNear(hit.motionDirection, engine::Normalize(Vector3(1, 0, 4)));
    EXPECT_GT(hit.motionLength, 0.0f);
}

TEST_F(Controllers, StandsOnTheFloorAndIsGrounded) {
    auto& floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {20, 1, 20});
    auto& controller = Player({0, 2, 0});
    Step();
    EXPECT_FALSE(controller.grounded());
    for (int i = 0; i < 20; ++i) {
        controller.Move({0.05f, -0.3f, 0});
    }
    EXPECT_TRUE(controller.grounded());
    EXPECT_NEAR(controller.transform().position().y, 1.0f + controller.skin, 0.02f);
    EXPECT_NEAR(controller.transform().position().x, 1.0f, 0.02f);
    controller.Move({0.1f, 0, 0});
    EXPECT_TRUE(controller.grounded()); // a level walk is kept on the ground
    controller.Move({0, 0.5f, 0});
    EXPECT_FALSE(controller.grounded()); // nothing below is touched on the way up
}

TEST_F(Controllers, TakesPartInOverlapEvents) {
    auto& exit = Object("Exit", {3, 1, 0});
    Box(exit, {1, 2, 1}, true);
    Listen(exit);
    auto& controller = Player({0, 1, 0});
    for (int i = 0; i < 10; ++i) {
        controller.Move({0.3f, 0, 0});
        Step();
    }
    EXPECT_EQ(Count("Exit.OverlapEnter:Player"), 1);
    EXPECT_GT(Count("Exit.OverlapStay:Player"), 0);
    EXPECT_TRUE(controller.transform().position().x > 2.9f); // triggers do not stop it
}

TEST_F(Controllers, IgnoredLayersDoNotStopIt) {
    physics.SetLayersCollide(0, 9, false);
    auto& glass = Object("Glass", {0, 1, 2});
    glass.SetLayer(9);
    Box(glass, {4, 4, 0.5f});
    auto& controller = Player({0, 1, 0});
    Step();
    controller.Move({0, 0, 4});
    EXPECT_FLOAT_EQ(controller.transform().position().z, 4.0f);
}

// A surface at a given steepness or height, in front of a player that walks into it.
struct Obstacle {
    float size;  // degrees of a ramp, or units of a step's height
    bool climbs; // whether the player ends up higher
};

class Slopes : public Controllers, public ::testing::WithParamInterface<Obstacle> {};
class Steps : public Controllers, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(Slopes, AreWalkedUpOnlyWithinTheLimit) {
    // The ramp's top face rises towards +Z from the floor at z = 2.
    auto& ramp = Object("Ramp", {});
    ramp.transform().SetAngles({-GetParam().size, 0, 0});
    const Vector3 up = ramp.transform().up();
    const Vector3 along = ramp.transform().forward();
    ramp.transform().SetPosition(Vector3(0, 0, 2) - up * 0.5f + along * 10.0f);
    Box(ramp, {4, 1, 20});
    auto& controller = StandingPlayer();
    ASSERT_GT(Dot(along, Vector3(0, 0, 1)), 0.0f);
    ASSERT_GT(along.y, 0.0f);

    WalkForward(controller);
    const Vector3 at = controller.transform().position();
    if (GetParam().climbs) {
        EXPECT_GT(at.y, 1.5f);
        EXPECT_TRUE(controller.grounded());
    } else {
        EXPECT_LT(at.y, 1.35f);
        EXPECT_LT(at.z, 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Controllers, Slopes,
                         ::testing::Values(Obstacle{30, true}, Obstacle{44, true},
                                           Obstacle{46, false}, Obstacle{70, false}));

TEST_P(Steps, AreClimbedUpToTheStepHeight) {
    auto& controller = StandingPlayer();
    const float height = GetParam().size;
    auto& step = Object("Step", {0, height / 2.0f, 5});
    Box(step, {4, height, 4});
    Step();

    WalkForward(controller);
    const Vector3 at = controller.transform().position();
    // The capsule keeps at most its skin above what it stands on.
    const float ground = GetParam().climbs ? height : 0.0f;
    EXPECT_GT(at.y, 1.0f + ground);
    EXPECT_LE(at.y, 1.0f + ground + controller.skin + 1e-4f);
    if (GetParam().climbs) {
        EXPECT_GT(at.z, 3.5f);
    } else {
        EXPECT_LT(at.z, 2.6f); // held before the step's face at z = 3
    }
    EXPECT_TRUE(controller.grounded());
}

// The default step height is 0.3.
INSTANTIATE_TEST_SUITE_P(Controllers, Steps,
                         ::testing::Values(Obstacle{0.1f, true}, Obstacle{0.28f, true},
                                           Obstacle{0.32f, false}, Obstacle{0.6f, false}));

TEST_F(Controllers, StaysOnTheGroundWalkingDownStairs) {
    auto& controller = StandingPlayer();
    for (int i = 0; i < 4; ++i) {
        auto& stair = Object("Stair", {0, -0.125f - 0.25f * i, 2.5f + i});
        Box(stair, {4, 0.25f, 1});
    }
    // The floor ends under the first stair.
    world.FindByName("Floor")->transform().SetPosition({0, -0.5f, -18});
    Step();
    for (int i = 0; i < 50; ++i) {
        controller.Move({0, -0.05f, 4.0f / 60.0f});
        ASSERT_TRUE(controller.grounded()) << "frame " << i;
    }
}

TEST_F(Controllers, AResizedCapsuleCountsFromTheNextMove) {
    auto& controller = StandingPlayer();
    auto& bar = Object("Bar", {0, 1.6f, 3});
    Box(bar, {4, 0.4f, 1});
    Step();
    controller.SetHeight(1.0f);
    controller.SetCenter({0, -0.5f, 0});
    WalkForward(controller);
    EXPECT_GT(controller.transform().position().z, 3.5f); // under the bar, which stops a 2-tall one
}

} // namespace
} // namespace physics_test