// Walking, ducking under ceilings, swimming, hanging from ledges and being carried by a parent.
#include "engine/physics/character_controller.h"
#include "platformer/camera/player_camera.h"
#include "platformer/player/player_health.h"
#include "platformer/player/player_mover.h"
#include "play_world.h"

#include <gtest/gtest.h>

using engine::Key;
using platformer_test::PlayWorld;

namespace {

TEST(Walking, GoesWhereTheCameraLooksAtWalkingOrRunningSpeed) {
    struct Case {
        float cameraYaw;
        bool run;
        engine::Vector3 direction;
    };
    for (const Case c :
         {Case{0, false, {0, 0, 1}}, Case{90, false, {1, 0, 0}}, Case{-90, true, {-1, 0, 0}}}) {
        SCOPED_TRACE(c.cameraYaw);
        PlayWorld play;
        // The rig would turn the camera back to its own view, so it is switched off before the
        // angles are set by hand.
        play.Find("Main Camera").Get<PlayerCamera>()->SetEnabled(false);
        // The tilt of 20 degrees is there on purpose: the walk must be level and at full speed
        // although the camera looks down.
        play.Find("Main Camera").transform().SetAngles({20, c.cameraYaw, 0});
        play.Press(Key::W);
        if (c.run) {
            play.Press(Key::LeftShift);
        }
        play.Step(60);
        const engine::Vector3 velocity = play.mover().velocity();
        const float speed = c.run ? play.mover().runSpeed : play.mover().walkSpeed;
        EXPECT_NEAR(velocity.x, c.direction.x * speed, 1e-3f);
        EXPECT_NEAR(velocity.z, c.direction.z * speed, 1e-3f);
        // Turned to face the walk.
        EXPECT_NEAR(engine::Dot(play.player().transform().forward(), c.direction), 1.0f, 1e-3f);
    }
}

TEST(Crouching, StaysLowUnderACeilingAndStandsUpPastIt) {
    PlayWorld play;
    // The underside at 1.3 is too low for the standing height of 1.8, but leaves room for the
    // crouched one.
    play.AddBox("Roof", {-2, 1.3f, 2}, {2, 1.7f, 5});
    const auto& capsule = *play.player().Get<engine::CharacterController>();

    play.Press(Key::W);
    play.Step(90);
    // The body's front touches the roof's edge at z 2, so its centre stays a radius short of it.
    EXPECT_LT(play.position().z, 2.0f - capsule.radius() + 0.01f) << "standing is stopped";

    play.Press(Key::C);
    // W is still held from before, so ducking is enough to go on. 3.5 is the middle of the roof,
    // which runs from z 2 to 5.
    ASSERT_TRUE(play.StepUntil([&] { return play.position().z > 3.5f; }, 120));
    EXPECT_FLOAT_EQ(capsule.height(), play.mover().crouchHeight);
    play.Release(Key::C);
    play.Step(10);
    EXPECT_TRUE(play.mover().crouching()) << "no room to stand under the roof";
    EXPECT_LT(play.mover().velocity().z, play.mover().walkSpeed);

    // Nothing is pressed to stand up: the player, still walking, rises by itself once there is
    // room, and by then its centre is past the roof's end at z 5.
    ASSERT_TRUE(play.StepUntil([&] { return !play.mover().crouching(); }, 120));
    EXPECT_GT(play.position().z, 5.0f);
    EXPECT_FLOAT_EQ(capsule.height(), 1.8f);
}

TEST(Swimming, TakesOverInWaterAndEndsOutOfIt) {
    PlayWorld play;
    // The tag is what makes this volume water. The surface is at y 2.5, and the pool runs from z 2
    // to 8.
    play.AddBox("Pool", {-3, 0, 2}, {3, 2.5f, 8}, true, "Water");
    play.Press(Key::W);
    ASSERT_TRUE(play.StepUntil([&] { return play.mover().state() == MoveState::Swimming; }, 120));
    // A second to reach swimming speed and settle at the floating depth before either is measured.
    play.Step(60);
    EXPECT_NEAR(play.mover().velocity().z, play.mover().swimSpeed, 0.1f);
    // It floats at its depth below the surface.
    EXPECT_NEAR(play.position().y, 2.5f - play.mover().swimDepth, 0.1f);

    ASSERT_TRUE(play.StepUntil([&] { return play.position().z > 8.5f; }, 240));
    play.Step(60);
    EXPECT_EQ(play.mover().state(), MoveState::Walking);
    EXPECT_TRUE(play.mover().grounded());
}

TEST(Swimming, WaterBreaksAFallThatHurtsOnLand) {
    for (const bool water : {false, true}) {
        SCOPED_TRACE(water ? "into water" : "onto the floor");
        PlayWorld play;
        if (water) {
            play.AddBox("Pool", {-3, 0, -3}, {3, 4, 3}, true, "Water");
        }
        // The feet start about 13 units above the floor, a fall hard enough to cost one heart. The
        // same drop is used for both cases, so the 4 units of water make the whole difference.
        play.player().transform().SetPosition({0, 14, 0});
        play.Step(180);
        EXPECT_EQ(play.health().hearts, water ? 3 : 2);
    }
}

TEST(LedgeGrab, HangsFromATopWithinReachAndClimbsUpOrLetsGo) {
    enum class Then { Climb, LetGo };
    for (const Then then : {Then::Climb, Then::LetGo}) {
        SCOPED_TRACE(then == Then::Climb ? "up climbs" : "down lets go");
        PlayWorld play;
        play.AddBox("Wall", {-3, 0, 2}, {3, 2.6f, 6});
        play.Press(Key::W);
        play.Step(10);
        play.Press(Key::Space);
        ASSERT_TRUE(play.StepUntil([&] { return play.mover().state() == MoveState::Hanging; }, 90));
        // Both keys are let go so that the checks below show the hanging goes on by itself, and so
        // that W can be pressed anew to climb.
        play.Release(Key::W);
        play.Release(Key::Space);
        // Hands at the edge: the capsule's top just above the wall's top, against its face.
        const auto& capsule = *play.player().Get<engine::CharacterController>();
        // 2.75 is the wall's top at 2.6 plus 0.15.
        EXPECT_NEAR(capsule.WorldCenter().y + capsule.height() / 2.0f, 2.75f, 0.01f);
        // The centre stands off the face at z 2 by the radius and the skin, the thin gap the
        // controller keeps to what it touches.
        EXPECT_NEAR(play.position().z, 2.0f - capsule.radius() - capsule.skin, 0.01f);
        play.Step(20);
        EXPECT_EQ(play.mover().state(), MoveState::Hanging) << "it holds on";
        if (then == Then::Climb) {
            play.Press(Key::W);
        } else {
            play.Release(Key::W);
            play.Press(Key::S);
        }
        play.Step(40);
        play.Release(Key::S);
        play.Release(Key::W);
        play.Step(30);
        EXPECT_EQ(play.mover().state(), MoveState::Walking);
        EXPECT_TRUE(play.mover().grounded());
        // Climbing ends on the wall's top and letting go on the floor. The position is the middle
        // of a body 1.8 high, so 0.9 is added: 3.5 or 0.9.
        const float ground = then == Then::Climb ? 2.6f : 0.0f;
        EXPECT_NEAR(play.position().y, ground + 0.9f, capsule.skin + 0.01f);
    }
}

TEST(LedgeGrab, ATopOutOfReachIsNotHeld) {
    PlayWorld play;
    play.AddBox("Wall", {-3, 0, 2}, {3, 4.2f, 6}); // half a unit above the top of the jump
    play.Press(Key::W);
    play.Step(10);
    play.Press(Key::Space);
    for (int i = 0; i < 90; ++i) {
        play.Step();
        // Checked on every frame, since a hold that was taken and lost again wouldn't show at the
        // end.
        ASSERT_NE(play.mover().state(), MoveState::Hanging) << "frame " << i;
    }
}

TEST(Carried, WalksAndStandsCorrectlyUnderAMovingTurnedParent) {
    PlayWorld play;
    // With the rig off the camera keeps its heading along +Z, whatever happens to the player and
    // its parent.
    play.Find("Main Camera").Get<PlayerCamera>()->SetEnabled(false);
    engine::SceneObject& platform = play.world().CreateObject("Platform");
    // The quarter turn sets the parent's axes apart from the world's, so mixing up local and world
    // directions would show as movement along the wrong axis.
    platform.transform().SetAngles({0, 90, 0});
    play.player().transform().SetParent(&platform.transform());
    // Lets the player settle on the floor first, so that the positions below are compared with a
    // resting one.
    play.Step(10);
    const engine::Vector3 before = play.position();
    for (int i = 0; i < 60; ++i) {
        // Moved before each step, so the frame already sees the new place. 60 moves of 0.05 make
        // the 3 units expected below.
        platform.transform().SetPosition(platform.transform().position() +
                                         engine::Vector3(0.05f, 0, 0));
        play.Step();
    }
    EXPECT_NEAR(play.position().x - before.x, 3.0f, 0.01f) << "carried along";
    EXPECT_NEAR(play.position().y, before.y, 0.01f);
    EXPECT_TRUE(play.mover().grounded());
    play.Press(Key::W);
    play.Step(60);
    // The walk follows the camera, not the parent's turn.
    EXPECT_GT(play.position().z - before.z, 3.0f);
    // The platform has stopped by now, so x must stay at those 3 units; a walk along the turned
    // parent's axes would have changed it.
    EXPECT_NEAR(play.position().x - before.x, 3.0f, 0.05f);
}

} // namespace
