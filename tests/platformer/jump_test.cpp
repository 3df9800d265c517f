// Jumps: their height, the grace time after a ledge and the press kept before landing.
#include "platformer/player/player_mover.h"
#include "play_world.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Key;
using platformer_test::PlayWorld;

namespace {

TEST(Jump, ReachesItsHeightWithinOnePercent) {
    struct Case {
        float height;
        float gravity;
    };
    for (const Case c :
         {Case{0.8f, 25.0f}, Case{1.6f, 25.0f}, Case{3.0f, 40.0f}, Case{1.6f, 9.81f}}) {
        SCOPED_TRACE(testing::Message() << c.height << " units at gravity " << c.gravity);
        PlayWorld play;
        play.mover().jumpHeight = c.height;
        play.mover().gravity = c.gravity;
        ASSERT_TRUE(play.StepUntil([&] { return play.mover().grounded(); }));
        play.Step(2);
        const float start = play.position().y;
        // Held through the whole loop, because letting go early cuts the jump short, as the next
        // test shows.
        play.Press(Key::Space);
        float top = start;
        // Three seconds cover the slowest case: 1.6 units at gravity 9.81 take about 0.57 s up and
        // as long down.
        for (int i = 0; i < 180; ++i) {
            play.Step();
            top = std::max(top, play.position().y);
        }
        // The tolerance grows with the height: 0.008 units for the jump of 0.8, 0.03 for that of
        // 3.
        EXPECT_NEAR(top - start, c.height, c.height * 0.01f);
        EXPECT_TRUE(play.mover().grounded()); // and back down
    }
}

TEST(Jump, LetGoEarlyJumpsLower) {
    PlayWorld play;
    ASSERT_TRUE(play.StepUntil([&] { return play.mover().grounded(); }));
    const float start = play.position().y;
    play.Press(Key::Space);
    play.Step(4);
    // Let go after 4 frames, about 0.07 s, while still rising. The bounds below ask for a real
    // jump that stays under 60 percent of the full height.
    play.Release(Key::Space);
    float top = start;
    for (int i = 0; i < 120; ++i) {
        play.Step();
        top = std::max(top, play.position().y);
    }
    EXPECT_GT(top - start, 0.2f);
    EXPECT_LT(top - start, play.mover().jumpHeight * 0.6f);
}

// Frames are 1/60 s; the grace and the buffer are 0.11 s here, between the 6th and 7th frame.
struct Timing {
    int frames;
    bool jumps;
};
// 6 frames are 0.100 s and still count, 7 are 0.117 s and don't; 1 and 12 lie well to either side
// of the limit.
constexpr Timing kEdges[] = {{1, true}, {6, true}, {7, false}, {12, false}};

TEST(Jump, StillWorksForTheGraceTimeAfterWalkingOffALedge) {
    for (const Timing t : kEdges) {
        SCOPED_TRACE(testing::Message() << "pressed on airborne frame " << t.frames);
        PlayWorld play;
        play.mover().coyoteTime = 0.11f;
        play.AddBox("Ledge", {-3, 0, -5}, {3, 2, 1});
        // The ledge's top is at y 2 and the body reaches 0.9 below its position, so it starts 0.09
        // above the ledge and soon lands.
        play.player().transform().SetPosition({0, 2.99f, 0});
        ASSERT_TRUE(play.StepUntil([&] { return play.mover().grounded(); }));
        play.Press(Key::W);
        ASSERT_TRUE(play.StepUntil([&] { return !play.mover().grounded(); }));
        // The frame that lost the ground has run; airborne frame k is the k-th after it.
        play.Step(t.frames - 1);
        play.Press(Key::Space);
        play.Step();
        // Without a jump the body is falling and its y velocity is negative, so the sign alone
        // tells the two apart.
        EXPECT_EQ(play.mover().velocity().y > 0.0f, t.jumps);
    }
}

TEST(Jump, APressShortlyBeforeLandingJumpsOnLanding) {
    // Each drop starts from the same state, so the landing frame measured on the first one holds
    // for the timed ones too.
    const auto dropped = [] {
        auto play = std::make_unique<PlayWorld>();
        play->mover().jumpBuffer = 0.11f;
        play->player().transform().SetPosition({0, 4.0f, 0});
        return play;
    };
    int landing = 0;
    {
        auto play = dropped();
        ASSERT_TRUE(play->StepUntil([&] {
            ++landing;
            return play->mover().grounded();
        }));
        --landing; // frames run until the one that landed
    }
    for (const Timing t : kEdges) {
        SCOPED_TRACE(testing::Message() << "pressed " << t.frames - 1 << " frames before landing");
        auto play = dropped();
        // For a timing of 6 the press falls on frame landing - 5 and the run ends on landing + 1,
        // six frames later.
        play->Step(landing - t.frames);
        play->Press(Key::Space);
        play->Step();
        play->Release(Key::Space);
        play->Step(t.frames); // the landing frame and the next
        // Guards against a pass for the wrong reason: a body still in the air would also show no
        // upward speed.
        ASSERT_TRUE(play->mover().grounded() || play->mover().velocity().y > 0.0f);
        EXPECT_EQ(play->mover().velocity().y > 0.0f, t.jumps);
    }
}

} // namespace
