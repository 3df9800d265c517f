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
    EXPECT_FALSE(controller.grounded()); // nothing below was touched by a sideways move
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
    glass.layer = 9;
    Box(glass, {4, 4, 0.5f});
    auto& controller = Player({0, 1, 0});
    Step();
    controller.Move({0, 0, 4});
    EXPECT_FLOAT_EQ(controller.transform().position().z, 4.0f);
}

} // namespace
} // namespace physics_test
