// Hearts: hazards, the blink after a hit, the kill height and respawning at checkpoints.
#include "engine/render/renderer.h"
#include "platformer/player/player_health.h"
#include "platformer/player/player_mover.h"
#include "platformer/world/checkpoint.h"
#include "platformer/world/hazard.h"
#include "play_world.h"

#include <gtest/gtest.h>

using engine::Key;
using platformer_test::PlayWorld;

namespace {

TEST(Health, AHazardCostsAHeartAndKnocksBackThenNothingHurtsForTheBlink) {
    PlayWorld play;
    play.AddBox("Spikes", {-2, 0, 2}, {2, 0.5f, 3}, true).Add<Hazard>();
    play.Press(Key::W);
    // Stops on the very frame of the hit, before gravity and steering can change the knock-back
    // velocity checked below. The player was walking along +Z, so back is negative z.
    ASSERT_TRUE(play.StepUntil([&] { return play.health().hearts < 3; }, 120));
    play.Release(Key::W);
    EXPECT_EQ(play.health().hearts, 2);
    EXPECT_TRUE(play.health().invulnerable());
    EXPECT_LT(play.mover().velocity().z, 0.0f) << "knocked back";
    EXPECT_GT(play.mover().velocity().y, 0.0f);

    struct Hit {
        float after; // seconds since the first hit
        int hearts;  // left after the hit
    };
    int stepped = 0;
    for (const Hit hit : {Hit{0.5f, 2}, Hit{1.05f, 1}}) {
        SCOPED_TRACE(hit.after);
        // The cast cuts off the fraction. 0.5 gives frame 30; 1.05 as a float lies just under its
        // decimal value, so the product falls short of 63 and gives frame 62. The steps taken are
        // thus 30 and 32, and the blink has to end between those two frames.
        const int frame = static_cast<int>(hit.after * 60.0f);
        play.Step(frame - stepped);
        stepped = frame;
        play.health().Damage(1);
        EXPECT_EQ(play.health().hearts, hit.hearts);
    }
}

TEST(Health, TheBodyBlinksWhileNothingHurts) {
    PlayWorld play;
    engine::SceneObject& body = play.world().CreateObject("Body", &play.player().transform());
    auto& renderer = body.Add<engine::MeshRenderer>();
    // The blink works on the renderer of the object named here, so without this line nothing would
    // be hidden.
    play.health().model = &body.transform();
    play.Step();
    play.health().Damage(1);
    int hidden = 0;
    for (int i = 0; i < 55; ++i) {
        play.Step();
        hidden += renderer.enabled() ? 0 : 1;
    }
    // Both bounds are needed over the 55 frames: a body never hidden fails the first, one hidden
    // throughout fails the second.
    EXPECT_GT(hidden, 10);
    EXPECT_LT(hidden, 45);
    play.Step(10);
    EXPECT_TRUE(renderer.enabled()) << "shown again once the blink is over";
}

TEST(Health, FallingBelowTheKillHeightOrLosingTheLastHeartRespawnsAtTheLastCheckpoint) {
    enum class Loss { Fall, LastHeart };
    for (const Loss loss : {Loss::Fall, Loss::LastHeart}) {
        SCOPED_TRACE(loss == Loss::Fall ? "fall" : "last heart");
        PlayWorld play;
        engine::SceneObject& flag = play.AddBox("Flag", {4, 0, -1}, {6, 2, 1}, true);
        // With no offset the respawn point is the flag's own position, which allows the exact
        // comparison below.
        flag.Add<Checkpoint>().spawnOffset = {0, 0, 0};
        play.Press(Key::D);
        ASSERT_TRUE(play.StepUntil([&] { return flag.Get<Checkpoint>()->reached; }, 120));
        play.Release(Key::D);
        const engine::Vector3 checkpoint = flag.transform().position();
        EXPECT_EQ(play.health().respawnPoint(), checkpoint);

        // Far from the flag, so that ending up at the checkpoint can't be mistaken for having
        // stayed there.
        play.player().transform().SetPosition({-10, 1, 10});
        play.Step(30);
        play.health().Damage(1);
        if (loss == Loss::Fall) {
            play.player().transform().SetPosition({-10, play.health().killHeight - 0.5f, 10});
        } else {
            // Waits 1.5 s for the blink after the first hit to pass; until then the next damage
            // would be ignored. The two hearts left then go at once.
            play.Step(90);
            play.health().Damage(2);
        }
        play.Step();
        EXPECT_NEAR(engine::Distance(play.position(), checkpoint), 0.0f, 0.1f);
        EXPECT_EQ(play.health().hearts, play.health().maxHearts);
        // Speed from the fall or the hit must not carry over into the new life.
        EXPECT_LT(engine::Magnitude(play.mover().velocity()), 1.0f) << "at rest";
    }
}

} // namespace
