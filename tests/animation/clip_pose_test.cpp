// Animator states and the clip player posing an object's tree from their clips.
#include "animation_fixture.h"
#include "engine/animation/clip_player.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

using animation_test::AnimationWorld;
using nlohmann::json;

namespace {

// A clip moving "Body" along x from `from` to `to` over one second, and turning it about y.
json Slide(float from, float to, float turn, bool loop) {
    // Both curves have keys at 0 and 1 s and name no interpolation; the tests rely on a straight
    // blend. Sliding from 0 to 4 moves x by 0.5 for each frame of 0.125 s. The values are local
    // positions and degrees, not offsets from where the body stands.
    return {
        {"kind", "MotionClip"},
        {"length", 1.0},
        {"loop", loop},
        {"curves",
         {{{"path", "Body"},
           {"property", "position"},
           {"keys",
            {{{"time", 0.0}, {"value", {from, 0, 0}}}, {{"time", 1.0}, {"value", {to, 0, 0}}}}}},
          {{"path", "Body"},
           {"property", "rotation"},
           {"keys",
            {{{"time", 0.0}, {"value", {0, 0, 0}}}, {{"time", 1.0}, {"value", {0, turn, 0}}}}}}}}};
}

// Idle slides from 0 to 4 and loops; "go" fades into a walk that holds at 10 over 0.5 s.
struct PoseScene : AnimationWorld {
    engine::SceneObject& bear = world.CreateObject("Bear");
    // The body hangs under the bear because a clip's path is looked up from the object that
    // carries the animator or player.
    engine::SceneObject& body = world.CreateObject("Body", &bear.transform());

    // Adds the clips before the graph, which refers to them by asset name. `fade` is the length in
    // seconds of the one transition, idle to walk, taken on the trigger "go". The state "still"
    // has no clip and no transition leads to it, so a test reaches it with Play.
    engine::Animator& Animate(float fade = 0.5f) {
        Clip(Slide(0, 4, 0, true), "idle");
        Clip(Slide(10, 10, 90, false), "walk");
        return AnimatorOn(bear, Graph({{"kind", "AnimatorGraph"},
                                       {"parameters", {{{"name", "go"}, {"type", "trigger"}}}},
                                       {"states",
                                        {{{"name", "idle"}, {"clip", {{"asset", "idle"}}}},
                                         {{"name", "walk"}, {"clip", {{"asset", "walk"}}}},
                                         {{"name", "still"}, {"length", 0.5}}}},
                                       {"transitions",
                                        {{{"from", "idle"},
                                          {"to", "walk"},
                                          {"duration", fade},
                                          {"conditions", {{{"parameter", "go"}}}}}}}}));
    }
    float x() const { return body.transform().localPosition().x; }
    // The turn about y in degrees, read back from the quaternion, which is why the tests compare
    // it with a tolerance.
    float turn() const { return engine::EulerAngles(body.transform().localRotation()).y; }
};

TEST(ClipPose, StatesPoseTheTreeAtTheirTimeAndLoop) {
    PoseScene scene;
    engine::Animator& animator = scene.Animate();
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.x(), 0.5f) << "an eighth of the way after one frame";
    scene.Frames(3);
    EXPECT_FLOAT_EQ(scene.x(), 2.0f);
    // Eight frames in all make 1 s, exactly the clip's length, and that time already counts as 0.
    scene.Frames(4);
    EXPECT_FLOAT_EQ(scene.x(), 0.0f) << "a looping clip starts again at its end";
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.x(), 0.5f);

    animator.speed = 2.0f;
    // At double speed one frame adds 0.25 s: from 0.125 s to 0.375 s, and 4 * 0.375 = 1.5.
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.x(), 1.5f);
}

TEST(ClipPose, ATransitionCrossFadesTheTwoClips) {
    PoseScene scene;
    engine::Animator& animator = scene.Animate(0.5f);
    scene.Frames(2); // idle at 0.25 s: x = 1
    animator.SetTrigger("go");
    scene.Frames(1); // the transition starts; idle alone
    EXPECT_FLOAT_EQ(scene.x(), 1.5f);
    scene.Frames(2); // halfway: idle at 0.625 s (x 2.5), walk at 0.25 s (x 10, turned 22.5)
    EXPECT_TRUE(animator.inTransition());
    // Equal weights give (2.5 + 10) / 2 = 6.25, and the turn is half of 22.5 because idle keeps
    // the body at 0.
    EXPECT_FLOAT_EQ(scene.x(), 6.25f);
    EXPECT_NEAR(scene.turn(), 11.25f, 1e-3f);
    // Four frames after it started, the 0.5 s transition is over and walk poses the body alone.
    scene.Frames(2);
    EXPECT_FALSE(animator.inTransition());
    EXPECT_FLOAT_EQ(scene.x(), 10.0f);
    // Walk is now at 1.5 s, past its length of 1 s, so both position and turn must stay at the
    // last key.
    scene.Frames(8);
    EXPECT_FLOAT_EQ(scene.x(), 10.0f) << "a clip that does not loop holds its end";
    EXPECT_NEAR(scene.turn(), 90.0f, 1e-3f);
}

TEST(ClipPose, AStateWithoutAClipReturnsTheTreeToRest) {
    PoseScene scene;
    // Set before the first frame, so this is the place the animator has to remember as rest. A
    // clip replaces it outright: the body goes to 1, not to -3 + 1.
    scene.body.transform().SetLocalPosition({-3, 0, 0});
    engine::Animator& animator = scene.Animate();
    scene.Frames(2);
    EXPECT_FLOAT_EQ(scene.x(), 1.0f);
    animator.Play("still");
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.x(), -3.0f) << "the place the body had before any clip moved it";
}

TEST(ClipPose, AHeldPoseIsWrittenAgainOverAScriptsChange) {
    PoseScene scene;
    engine::Animator& animator = scene.Animate();
    // Play enters the state at once, with neither the trigger nor the transition.
    animator.Play("walk");
    scene.Frames(10); // past the walk's end: held at x 10, turned 90
    scene.body.transform().SetLocalPosition({0, 0, 0});
    scene.body.transform().SetLocalRotation(engine::Quaternion::Identity());
    // The clip's time is held at its end, so this frame samples the same values as the last one.
    // Skipping the write because the sample has not changed would leave the body where the script
    // put it.
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.x(), 10.0f);
    EXPECT_NEAR(scene.turn(), 90.0f, 1e-3f) << "the clip's input repeats, but the body was turned";
}

// Reads the body's place after animation, in the frame the animator entered the walk.
class PoseProbe : public engine::Behaviour {
public:
    // Declares only the base type; `body` is not a described field, so the test sets it by hand.
    static void Describe(engine::TypeBuilder<PoseProbe>& t) { t.Extends<engine::Behaviour>(); }
    // Must be set before the first frame, since the callback reads through it without a check.
    engine::Transform* body = nullptr;
    float seen = 0.0f;
    void OnAfterAnimation() override { seen = body->localPosition().x; }
};

TEST(ClipPose, ThePoseIsWrittenBeforeTheAfterAnimationCallbacks) {
    PoseScene scene;
    auto& probe = scene.world.CreateObject("Probe").Add<PoseProbe>();
    probe.body = &scene.body.transform();
    // With a fade of 0 the walk takes over in the same frame as the trigger, with no blended frame
    // in between.
    engine::Animator& animator = scene.Animate(0.0f);
    scene.Frames(1);
    animator.SetTrigger("go");
    scene.Frames(1);
    // Idle would have given at most 1 by now, so 10 shows that the callback ran after the walk's
    // pose was written.
    EXPECT_FLOAT_EQ(probe.seen, 10.0f);
}

TEST(ClipPose, ACurveOnAMissingPathIsOneWarningAndTheRestPlays) {
    PoseScene scene;
    // Two of the three curves name children that do not exist: "Tail" under the bear, and "Ear"
    // under a body that does exist. The one between them must still bind. Each curve has a single
    // key, so its value is the same at any time.
    scene.Clip({{"kind", "MotionClip"},
                {"loop", true},
                {"curves",
                 {{{"path", "Tail"},
                   {"property", "scale"},
                   {"keys", {{{"time", 0.0}, {"value", {2, 2, 2}}}}}},
                  {{"path", "Body"},
                   {"property", "position"},
                   {"keys", {{{"time", 0.0}, {"value", {7, 0, 0}}}}}},
                  {{"path", "Body/Ear"},
                   {"property", "position"},
                   {"keys", {{{"time", 0.0}, {"value", {1, 0, 0}}}}}}}}},
               "wag");
    scene.AnimatorOn(scene.bear,
                     scene.Graph({{"kind", "AnimatorGraph"},
                                  {"states", {{{"name", "wag"}, {"clip", {{"asset", "wag"}}}}}}}));
    // Several frames are run so that a warning given once per frame would be counted four times.
    scene.Frames(4);
    EXPECT_FLOAT_EQ(scene.x(), 7.0f);
    EXPECT_EQ(scene.world.log.CountOf(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(scene.world.log.Contains(
        "Clip 'wag' on 'Bear' leaves out curves it cannot bind: 'Tail' (no such child), "
        "'Body/Ear' (no such child)."));
}

TEST(ClipPose, ClipsDriveFlagsColoursAndAlphas) {
    PoseScene scene;
    auto& renderer = scene.body.Add<engine::MeshRenderer>();
    auto& image = scene.body.Add<engine::Image>();
    auto& group = scene.body.Add<engine::CanvasGroup>();
    // Covers the properties that are not part of a transform, each bound to a component on the
    // body or to the body itself. "materialProperty" says which colour of the material is driven.
    // The flag curve has its second key at 0.5 s, the others at 1 s.
    scene.Clip(
        {{"kind", "MotionClip"},
         {"curves",
          {{{"path", "Body"},
            {"property", "materialColor"},
            {"materialProperty", "_Glow"},
            {"keys",
             {{{"time", 0.0}, {"value", {0, 0, 0, 1}}},
              {{"time", 1.0}, {"value", {1, 0.5, 0, 1}}}}}},
           {{"path", "Body"},
            {"property", "imageAlpha"},
            {"keys", {{{"time", 0.0}, {"value", 0}}, {{"time", 1.0}, {"value", 1}}}}},
           {{"path", "Body"},
            {"property", "groupAlpha"},
            {"keys", {{{"time", 0.0}, {"value", 1}}, {{"time", 1.0}, {"value", 0}}}}},
           {{"path", "Body"},
            {"property", "active"},
            {"keys", {{{"time", 0.0}, {"value", true}}, {{"time", 0.5}, {"value", false}}}}}}}},
        "fade");
    scene.AnimatorOn(
        scene.bear, scene.Graph({{"kind", "AnimatorGraph"},
                                 {"states", {{{"name", "fade"}, {"clip", {{"asset", "fade"}}}}}}}));
    // Two frames are 0.25 s, a quarter of the way between the keys: the glow is (0.25, 0.125, 0),
    // the image alpha 0.25 and the group alpha 1 - 0.25 = 0.75.
    scene.Frames(2);
    EXPECT_EQ(renderer.material()->GetColor("_Glow"), engine::Color(0.25f, 0.125f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(image.color.a, 0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 0.75f);
    EXPECT_TRUE(scene.body.active());
    // This reaches 0.5 s, the flag's second key, and the flag must change on the key itself and
    // not a frame later.
    scene.Frames(2);
    EXPECT_FALSE(scene.body.active());
}

TEST(ClipPose, TheClipPlayerSamplesTheSameClipsAndCrossFadesByName) {
    PoseScene scene;
    auto& player = scene.bear.Add<engine::ClipPlayer>();
    player.clips = {scene.Clip(Slide(0, 4, 0, true), "idle"),
                    scene.Clip(Slide(10, 10, 0, false), "walk")};
    player.Play("idle");
    scene.Frames(2);
    EXPECT_FLOAT_EQ(scene.x(), 1.0f);
    player.CrossFade("walk", 0.5f);
    scene.Frames(2); // halfway: idle at 0.5 s (x 2), walk at 0.25 s (x 10)
    // Both weights are 0.5, so x is (2 + 10) / 2 = 6.
    EXPECT_FLOAT_EQ(scene.x(), 6.0f);
    scene.Frames(10);
    // Walk does not loop and has run past its 1 s. Idle does loop, so playing() would still be
    // true had the cross-fade not stopped it.
    EXPECT_FALSE(player.playing());
    EXPECT_FLOAT_EQ(scene.x(), 10.0f) << "the last pose stays once nothing plays";
}

} // namespace
