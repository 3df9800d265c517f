/*
 * Checks which clips a ClipPlayer reports as playing, with what weight and at what time, without
 * posing anything: the clips hold no curves. ClipScene builds the clips in memory and puts them on
 * a player named "Door", and the tests then start clips and step frames. A frame lasts an eighth
 * of a second, so lengths and fades come out in whole frames.
 */
#include "animation_fixture.h"
#include "engine/animation/clip_player.h"

#include <gtest/gtest.h>

using animation_test::AnimationWorld;

namespace {

struct ClipScene : AnimationWorld {
    // The asset store takes ownership of the clip; the returned reference stays usable while the
    // scene lives.
    engine::MotionClip& Clip(const std::string& name, float length, bool loop) {
        auto clip = std::make_unique<engine::MotionClip>();
        clip->name = name;
        clip->length = length;
        clip->loop = loop;
        return world.assets.Add(std::move(clip));
    }
    engine::ClipPlayer& Player() {
        auto& player = world.CreateObject("Door").Add<engine::ClipPlayer>();
        player.clips = {Clip("open", 1.0f, false), Clip("idle", 0.5f, true),
                        Clip("shut", 2.0f, false)};
        return player;
    }
};

TEST(ClipPlayer, CrossFadeStopAllFadesTheOthersOut) {
    ClipScene scene;
    auto& player = scene.Player();
    ASSERT_TRUE(player.Play("idle"));
    // KeepOthers leaves "idle" running, so the cross-fade below has two clips to fade out.
    ASSERT_TRUE(player.Play("shut", engine::ClipPlayMode::KeepOthers));
    scene.Frames(1);
    ASSERT_TRUE(player.CrossFade("open", 0.25f));
    scene.Frames(1);
    // One frame is 0.125 s of a 0.25 s fade, so the new clip is at 0.5 and "idle" has dropped from
    // 1 to 0.5.
    EXPECT_FLOAT_EQ(player.Weight("open"), 0.5f);
    EXPECT_FLOAT_EQ(player.Weight("idle"), 0.5f);
    scene.Frames(1);
    EXPECT_TRUE(player.Playing("open"));
    EXPECT_FALSE(player.Playing("idle"));
    EXPECT_FALSE(player.Playing("shut"));
    EXPECT_FLOAT_EQ(player.Weight("open"), 1.0f);
}

TEST(ClipPlayer, ClipsEndOrLoop) {
    ClipScene scene;
    auto& player = scene.Player();
    player.Play("open");
    player.Play("idle", engine::ClipPlayMode::KeepOthers);
    // Seven frames are 0.875 s, just short of the 1 s clip; the eighth reaches its end.
    scene.Frames(7);
    EXPECT_TRUE(player.Playing("open"));
    scene.Frames(1);
    EXPECT_FALSE(player.Playing("open"));
    EXPECT_TRUE(player.Playing("idle"));
    // After 1 s "idle" has gone round its 0.5 s twice, so its time must be wrapped and not a
    // running total.
    EXPECT_LT(player.Time("idle"), 0.5f);
    player.Stop();
    EXPECT_FALSE(player.playing());
}

TEST(ClipPlayer, UnknownClipIsAWarning) {
    ClipScene scene;
    auto& player = scene.Player();
    EXPECT_FALSE(player.CrossFade("jump"));
    EXPECT_TRUE(scene.world.log.Contains("Clip 'jump' is not in the clip player of 'Door'."));
    EXPECT_FALSE(player.playing());
}

TEST(ClipPlayer, PlaysItsDefaultClipWhenItComesToLife) {
    ClipScene scene;
    auto& spin = scene.Clip("spin", 1.0f, true);
    auto& object = scene.world.CreateObject("Fan");
    auto& player = object.Add<engine::ClipPlayer>();
    EXPECT_FALSE(player.playing()) << "an added component has no clip yet";
    player.clip = spin;
    // The copy has its clip from the start, and it must be playing before a single frame is run.
    auto* copy = scene.world.Instantiate(object).Get<engine::ClipPlayer>();
    EXPECT_TRUE(copy->Playing("spin"));
}

} // namespace
