// Settings that cannot work are refused with one clear line in the log, never a crash.
#include "engine/core/detail/world_hooks.h"
#include "engine/physics/character_controller.h"
#include "platformer/camera/player_camera.h"
#include "platformer/player/player_mover.h"
#include "play_world.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Key;
using platformer_test::PlayWorld;

namespace {

// Returns the texts of one level in log order. The level has to match exactly, so warnings do not
// show up among the errors.
std::vector<std::string> Lines(PlayWorld& play, engine::LogLevel level) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : play.world().log.lines()) {
        if (line.level == level) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

TEST(Settings, AMoverThatCannotWorkSaysWhyOnceAndStaysPut) {
    struct Case {
        const char* expected; // in the one error line
        // Breaks one setting after the scene has loaded but before the first frame runs.
        std::function<void(PlayWorld&)> spoil;
    };
    const Case cases[] = {
        {"walkSpeed must not be negative", [](PlayWorld& p) { p.mover().walkSpeed = -1.0f; }},
        {"gravity must not be negative", [](PlayWorld& p) { p.mover().gravity = -9.0f; }},
        {"capsule has no size",
         [](PlayWorld& p) { p.player().Get<engine::CharacterController>()->SetRadius(0.0f); }},
        {"crouchHeight must lie above 0", [](PlayWorld& p) { p.mover().crouchHeight = 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new world for each case starts with its own log and unspoiled settings, so the count
        // of one error below belongs to this case alone.
        PlayWorld play;
        c.spoil(play);
        const engine::Vector3 start = play.position();
        play.Press(Key::W);
        // Over 30 frames, a mover that complained each frame would leave 30 lines instead of one.
        play.Step(30);
        const std::vector<std::string> errors = Lines(play, engine::LogLevel::Error);
        // This has to stop the test on failure, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("PlayerMover on 'Player': "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        EXPECT_FALSE(play.mover().enabled());
        // W is still held down here, so an unchanged z shows that the input no longer moves the
        // player.
        EXPECT_NEAR(play.position().z, start.z, 1e-4f);
    }
}

TEST(Settings, ACameraWithoutATargetSaysSoOnce) {
    PlayWorld play;
    // Cleared before the first frame, so the camera never follows anything in this test.
    play.camera().target = nullptr;
    play.Step(30);
    const std::vector<std::string> errors = Lines(play, engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "PlayerCamera on 'Main Camera': no target to follow; the camera stays "
                         "where it is");
}

TEST(Settings, WithoutACameraTheMoverWalksAlongTheWorldAxesAndSaysSoOnce) {
    PlayWorld play;
    // Destroys the camera at once instead of during a frame, so the mover finds none from its very
    // first step.
    engine::detail::WorldHooks::DestroyNow(play.world(), &play.Find("Main Camera"));
    play.Press(Key::D);
    play.Step(60);
    // Without a camera to give directions, D means the world's +x axis; 60 frames are one second
    // of walking.
    EXPECT_GT(play.position().x, 2.0f);
    const std::vector<std::string> warnings = Lines(play, engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no camera"), std::string::npos) << warnings[0];
    EXPECT_EQ(play.LogCount(engine::LogLevel::Error), 0);
}

} // namespace
