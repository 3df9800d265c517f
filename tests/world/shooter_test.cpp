// The cube shooter: one cube a press however long it is held, and a cube with no push when the
// shooter stands on the aim point.
#include "level_world.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "world/fps_controller_shoot.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using level_test::LevelWorld;

// Matches the exact name, so the camera and the shooter are not counted. The pointers refer to
// objects the world holds, so use them only while those objects exist.
std::vector<engine::SceneObject*> Cubes(engine::World& world) {
    std::vector<engine::SceneObject*> cubes;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (object.name == "Cube") {
            cubes.push_back(&object);
        }
    });
    return cubes;
}

// The level is declared first because the initialisers of the other members use its world; moving
// it below them would read it before it is built.
struct Range {
    LevelWorld level;
    engine::SceneObject& camera = level.world().CreateObject("Camera");
    engine::SceneObject& shooter = level.world().CreateObject("Shooter");
    engine::InputSystem& input = engine::InputSystem::Of(level.world());

    Range() {
        camera.tag = engine::Camera::kMainTag;
        camera.Add<engine::Camera>();
        shooter.Add<FPSControllerShoot>();
        input.QueueMousePosition({640, 360}); // the middle: the aim point is 10 ahead
        // One frame runs with the button untouched, so the aim is already set when a test first
        // presses.
        level.Step();
    }
    // Queues the button state and runs one frame, so two calls in a row fall into different frames
    // and a release between two presses is seen.
    void Press(bool down) {
        input.QueueMouseButton(0, down);
        level.Step();
    }
};

TEST(FPSControllerShoot, OneCubeAPressHeldOrNot) {
    Range range;
    range.Press(true);
    range.level.Step(20);
    EXPECT_EQ(Cubes(range.level.world()).size(), 1u) << "held for 20 frames";
    // The held press gave one cube; the two further presses, each after a release, bring the total
    // to three.
    range.Press(false);
    range.Press(true);
    range.Press(false);
    range.Press(true);
    EXPECT_EQ(Cubes(range.level.world()).size(), 3u);
}

TEST(FPSControllerShoot, TheCubeFliesTowardsTheAimPointFromTheCamera) {
    Range range;
    range.shooter.transform().SetPosition({0, 0, -5});
    range.Press(true);
    const std::vector<engine::SceneObject*> cubes = Cubes(range.level.world());
    ASSERT_EQ(cubes.size(), 1u);
    range.level.Step(3);
    const engine::RigidBody& body = *cubes[0]->Get<engine::RigidBody>();
    // The shooter at z -5 and the aim point at z 10 share x 0, so the push has to run along +z
    // with no sideways part.
    EXPECT_GT(body.velocity().z, 10.0f);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-3f);
}

TEST(FPSControllerShoot, StandingOnTheAimPointGivesACubeWithoutAPush) {
    Range range;
    range.shooter.transform().SetPosition({0, 0, 10}); // the aim point
    range.Press(true);
    const std::vector<engine::SceneObject*> cubes = Cubes(range.level.world());
    ASSERT_EQ(cubes.size(), 1u);
    engine::SceneObject& cube = *cubes[0];
    ASSERT_NE(cube.Get<engine::RigidBody>(), nullptr);
    // Shooter and aim point coincide, so there is no direction between them to turn along; the
    // cube must still face +z.
    EXPECT_NEAR(cube.transform().forward().z, 1.0f, 1e-4f) << "turned towards the aim point";
    range.level.Step(3);
    // The y part is left unchecked because gravity changes it during the three frames.
    const Vector3 velocity = cube.Get<engine::RigidBody>()->velocity();
    EXPECT_NEAR(velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-5f) << "only gravity moves it";
    EXPECT_EQ(range.level.Errors(), 0);
}

} // namespace
