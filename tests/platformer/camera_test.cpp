// The camera rig: pulled in front of walls, switched by zones and first person, and the
// enemy it locks on to.
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "platformer/camera/camera_zone.h"
#include "platformer/camera/player_camera.h"
#include "platformer/player/player_mover.h"
#include "play_world.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Key;
using platformer_test::PlayWorld;

namespace {

engine::Vector3 CameraAt(PlayWorld& play) {
    return play.Find("Main Camera").transform().position();
}

TEST(Camera, FollowsFromBehindAndIsPulledInFrontOfAWallThatWouldHideThePlayer) {
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall behind" : "open field");
        PlayWorld play;
        if (wall) {
            // The box spans z -3.5 to -3, between the player near the origin and the place behind
            // it where the camera would otherwise settle.
            play.AddBox("Wall", {-5, 0, -3.5f}, {5, 6, -3});
        }
        play.Step(60);
        const PlayerCamera& camera = play.camera();
        // The camera measures its distance from a point above the player's position, not from the
        // position itself.
        const engine::Vector3 pivot = play.position() + engine::Vector3(0, camera.height, 0);
        const float distance = engine::Distance(CameraAt(play), pivot);
        if (wall) {
            // At least 0.1 in front of the wall's near face at z -3, so the camera is neither
            // inside the wall nor touching it.
            EXPECT_GT(CameraAt(play).z, -3.0f + 0.1f);
            EXPECT_LT(distance, 3.2f);
        } else {
            EXPECT_NEAR(distance, camera.distance, 0.01f);
            EXPECT_LT(CameraAt(play).z, -5.0f);
        }
        EXPECT_EQ(camera.mode(), CameraMode::Follow);
    }
}

TEST(Camera, ARightMouseDragOrbitsItAndWalkingFollowsTheNewHeading) {
    PlayWorld play;
    play.Step(30);
    engine::InputSystem& input = engine::InputSystem::Of(play.world());
    // The pointer gets a frame at its starting place before the button goes down, so the drag is
    // measured from x 600 and not from wherever the pointer was before.
    input.QueueMousePosition({600, 300});
    play.Step();
    input.QueueMouseButton(1, true);
    play.Step();
    for (int i = 1; i <= 30; ++i) {
        input.QueueMousePosition({600.0f + 10.0f * i, 300});
        play.Step();
        EXPECT_EQ(play.camera().mode(), CameraMode::Orbit);
    }
    input.QueueMouseButton(1, false);
    play.Step(30);
    EXPECT_EQ(play.camera().mode(), CameraMode::Follow);
    // 300 screen units at 0.3 degrees each: a quarter turn, so forward is now +X.
    const engine::Vector3 forward = play.Find("Main Camera").transform().forward();
    // The camera also tilts down, so forward.x is divided by the length of the horizontal part.
    // That leaves the heading alone, and 1 means exactly +X.
    EXPECT_NEAR(forward.x / std::hypot(forward.x, forward.z), 1.0f, 1e-3f);
    EXPECT_NEAR(engine::Distance(CameraAt(play),
                                 play.position() + engine::Vector3(0, play.camera().height, 0)),
                play.camera().distance, 0.01f);
    play.Press(Key::W);
    play.Step(60);
    EXPECT_GT(play.position().x, 2.0f);
    EXPECT_NEAR(play.position().z, 0.0f, 0.01f);
}

TEST(Camera, ZonesLookSideOnAndFirstPersonTakesOver) {
    PlayWorld play;
    // The box starts at z 2, ahead of the player, and the final true makes it a volume to walk
    // into rather than a wall.
    CameraZone& zone = play.AddBox("Zone", {-3, 0, 2}, {3, 4, 8}, true).Add<CameraZone>();
    play.Press(Key::W);
    ASSERT_TRUE(
        play.StepUntil([&] { return play.camera().mode() == CameraMode::SideScroll; }, 120));
    // Lets go while still inside the zone, which ends at z 8, so the camera can settle on a
    // resting player.
    play.Release(Key::W);
    play.Step(60);
    const engine::Vector3 offset = CameraAt(play) - play.position();
    EXPECT_NEAR(engine::Distance(offset, zone.viewOffset), 0.0f, 0.05f);

    play.Press(Key::V);
    play.Step();
    // Released so that the later press of V counts as a new one.
    play.Release(Key::V);
    play.Step();
    EXPECT_EQ(play.camera().mode(), CameraMode::FirstPerson);
    // The tolerance is tiny because in first person the camera sits at the eyes, with no easing
    // left over.
    EXPECT_NEAR(engine::Distance(CameraAt(play),
                                 play.position() + engine::Vector3(0, play.camera().eyeHeight, 0)),
                0.0f, 1e-4f);
    play.Press(Key::V);
    play.Step();
    // Back to the zone's view and not to Follow, as the player is still standing in the zone.
    EXPECT_EQ(play.camera().mode(), CameraMode::SideScroll);

    play.Press(Key::S);
    ASSERT_TRUE(play.StepUntil([&] { return play.camera().mode() == CameraMode::Follow; }, 240));
    // The zone begins at z 2; half a unit is allowed for where the player is when the camera lets
    // go of it.
    EXPECT_LT(play.position().z, 2.5f);
}

TEST(Camera, LocksOnToTheNearestEnemyInViewAndFramesBoth) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, engine::Vector3>> enemies;
        const char* chosen; // or null
    };
    // The enemies passed over are nearer to the player than the chosen one: about 7.5 units
    // against 8 for the one behind, about 8.7 against 10 for the one to the side. Picking by
    // distance alone would therefore fail both cases.
    const Case cases[] = {
        {"the nearer of two in view", {{"Far", {0, 1, 9}}, {"Near", {1, 1, 4}}}, "Near"},
        {"one behind the camera is passed over though nearer",
         {{"Ahead", {0, 1, 8}}, {"Behind", {0, 1, -7.5f}}},
         "Ahead"},
        {"one nearer but far to the side is out of view",
         {{"Side", {8, 1, -3.5f}}, {"Ahead", {0, 1, 10}}},
         "Ahead"},
        {"beyond the range", {{"Distant", {0, 1, 20}}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld play;
        for (const auto& [name, at] : c.enemies) {
            engine::SceneObject& enemy = play.world().CreateObject(name);
            // These are bare objects without any enemy component, so the tag and the position are
            // what the lock-on has to go by.
            enemy.tag = "Enemy";
            enemy.transform().SetPosition(at);
        }
        // The camera settles first, because its view decides which enemies can be chosen.
        play.Step(30);
        play.Press(Key::Tab);
        play.Step();
        engine::Transform* target = play.camera().lockTarget();
        if (c.chosen == nullptr) {
            EXPECT_EQ(target, nullptr);
            EXPECT_EQ(play.camera().mode(), CameraMode::Follow);
            continue;
        }
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->object().name, c.chosen);
        play.Release(Key::Tab);
        play.Step(60);
        EXPECT_EQ(play.camera().mode(), CameraMode::LockOn);
        // Both in view: the player nearer, the enemy beyond it.
        const engine::Camera& camera = *play.Find("Main Camera").Get<engine::Camera>();
        for (const engine::Vector3 point : {play.position(), target->position()}) {
            const engine::Vector3 view = camera.WorldToViewport(point);
            // Positive z is in front of the camera, and x between 0 and 1 lies within the sides of
            // the picture. The height in the picture isn't checked.
            EXPECT_GT(view.z, 0.0f);
            EXPECT_GT(view.x, 0.0f);
            EXPECT_LT(view.x, 1.0f);
        }
        // Tab was released above, so this is a second press and not the first one still held.
        play.Press(Key::Tab);
        play.Step();
        EXPECT_EQ(play.camera().lockTarget(), nullptr) << "Tab again lets go";
    }
}

} // namespace
