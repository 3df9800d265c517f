/*
 * Loads a small JSON scene with a camera and three cubes under one controller, launches the cubes
 * and reads their rigid bodies back after a step. ShootCubes goes through the controller to the
 * active cubes beneath it, while ShootCube pushes a single one. The checks run as one sequence on
 * one world, so every stage starts from the velocities and active flags the stage before it left.
 */
#include "trigger_world.h"

#include "engine/physics/rigid_body.h"
#include "triggerbox/gallery/cube_shoot.h"

#include <gtest/gtest.h>

namespace triggerbox_test {
namespace {

// A camera at the origin and, under one controller, cubes of mass 2 out along -z; one of them
// on an inactive child.
constexpr const char* kRange =
    R"([{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Battery", "components": [{"type": "Quillon.Demo.CubeShootController"}], "children": [
        {"name": "Near", "transform": {"position": [0, 0, -5]}, "components": [
            {"type": "RigidBody", "mass": 2, "gravity": false}, {"type": "BoxCollider"},
            {"type": "Quillon.Demo.CubeShoot"}]},
        {"name": "Far", "transform": {"position": [3, 0, -10]}, "components": [
            {"type": "RigidBody", "mass": 2, "gravity": false}, {"type": "BoxCollider"},
            {"type": "Quillon.Demo.CubeShoot"}]},
        {"name": "Off", "active": false, "children": [{"name": "Parked", "transform": {"position": [-3, 0, -5]},
            "components": [{"type": "RigidBody", "mass": 2, "gravity": false}, {"type": "BoxCollider"},
            {"type": "Quillon.Demo.CubeShoot"}]}]}]}])";

// The named object must carry a RigidBody, since the result is dereferenced unchecked.
engine::RigidBody& Body(TriggerWorld& scene, const std::string& name) {
    return *scene.Find(name).Get<engine::RigidBody>();
}

TEST(CubeShoot, HeldUntilLaunchedTowardTheCameraInProportionToTheDistance) {
    TriggerWorld scene;
    scene.Load(kRange);
    scene.Step();
    EXPECT_TRUE(Body(scene, "Near").kinematic());
    scene.Find("Battery").Get<Quillon::Demo::CubeShootController>()->ShootCubes(1.5f);
    scene.Step();
    EXPECT_FALSE(Body(scene, "Near").kinematic());
    // Impulse over mass: (camera - cube) × 1.5 / 2.
    const auto near = [](engine::Vector3 a, engine::Vector3 b) {
        return engine::Magnitude(a - b) < 1e-3f;
    };
    // Near gets (0 + 5) × 1.5 / 2 = 3.75 along z. Far gets (0 - 3) × 1.5 / 2 = -2.25 along x and
    // 10 × 1.5 / 2 = 7.5 along z. The scene turns gravity off, so y stays 0.
    EXPECT_TRUE(near(Body(scene, "Near").velocity(), {0.0f, 0.0f, 3.75f}));
    EXPECT_TRUE(near(Body(scene, "Far").velocity(), {-2.25f, 0.0f, 7.5f}));
    // FindByName passes over an inactive branch, whereas Find still reaches Off while it is
    // switched off.
    EXPECT_EQ(scene.world().FindByName("Parked"), nullptr);
    scene.Find("Off").SetActive(true);
    scene.Step();
    EXPECT_TRUE(Body(scene, "Parked").kinematic()) << "left alone while inactive";

    // A second launch adds to the flight; a negative one sends it away.
    const engine::Vector3 before = Body(scene, "Near").velocity();
    // About 5 × -1 / 2 = -2.5 is added along z. The cube has already moved a little, so the check
    // compares and expects no exact value.
    scene.Find("Near").Get<Quillon::Demo::CubeShoot>()->ShootCube(-1.0f);
    scene.Step();
    EXPECT_LT(Body(scene, "Near").velocity().z, before.z);
}

} // namespace
} // namespace triggerbox_test
