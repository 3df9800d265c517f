/*
 * Steps small scenes frame by frame and checks how a trigger box arms, waits, fires and re-arms. A
 * typical test builds the scene as JSON from a box, its conditions and responses and perhaps an
 * entrant, then moves the entrant or holds a key, steps the world and reads the result. Firings
 * are mostly seen from outside, through a preference that a response counts up, while the box's
 * inner state is read from its fields. A move or key press shows its effect only after a step, so
 * the order of these calls is part of each test.
 */
#include "trigger_world.h"

#include "engine/core/world.h"
#include "engine/render/gizmos.h"
#include "triggerbox/quillon.h"

#include <gtest/gtest.h>

namespace triggerbox_test {
namespace {

// A response that counts the box's firings in the preference `key`.
std::string Counter(const std::string& id, const std::string& key, float duration = 0.0f) {
    // The id is what a box's lists refer to as a component. The value "++" adds 1 on each run and
    // a missing key starts from 0, so ReadInt gives the number of firings. std::to_string writes a
    // duration of 2.5 as 2.500000, which JSON accepts as a number.
    return R"({"type": "Quillon.Component.PlayerPrefResponse", "id": ")" + id +
           R"(", "setPlayerPrefKey": ")" + key + R"(", "setPlayerPrefVal": "++", "duration": )" +
           std::to_string(duration) + "}";
}

// These positions are JSON text to be spliced into a scene, unlike the vectors that MoveTo takes.
// Ten units along x is well clear of a box at the origin.
constexpr const char* kInside = "[0, 0, 0]";
constexpr const char* kOutside = "[10, 0, 0]";

// Changes only the transform. The caller must step the world afterwards for the box to notice that
// something came in or went out.
void MoveTo(TriggerWorld& scene, const std::string& name, engine::Vector3 position) {
    scene.Find(name).transform().SetPosition(position);
}

// One tag list, the tag of the object that walks in, and whether that object may set off the box.
struct TagCase {
    const char* tags;
    const char* entrantTag;
    bool arms;
};

TEST(Quillon, TriggerTagsAreSplitAtCommasWithoutTrimming) {
    // "Player, Enemy" splits into "Player" and " Enemy" with its leading space, so the tag "Enemy"
    // is refused and " Enemy" is accepted. An empty list lets any tag in, but an empty piece
    // beside a comma does not: "Player," refuses an empty tag and ",Player" refuses "Untagged".
    // Case counts as well.
    const TagCase cases[] = {
        {"", "Anything", true},
        {"Player", "Player", true},
        {"Player, Enemy", "Enemy", false},
        {"Player, Enemy", " Enemy", true},
        {"Player, Enemy", "Player", true},
        {"Player,", "Player", true},
        {"Player,", "", false},
        {",Player", "Untagged", false},
        {"player", "Player", false},
    };
    for (const TagCase& c : cases) {
        // A new world for each case keeps the "fired" count of one case out of the next.
        TriggerWorld scene;
        scene.Load(
            "[" +
            TriggerBoxObject("Box",
                             std::string(R"("afterTrigger": "DoNothing", "triggerTags": ")") +
                                 c.tags + R"(", "responses": [{"component": "count"}])",
                             Counter("count", "fired")) +
            "," + EntrantObject("Entrant", c.entrantTag, kOutside) + "]");
        // The entrant is left outside for two frames first, so that the move below is a real entry
        // and not an overlap present from the start.
        scene.Step(2);
        MoveTo(scene, "Entrant", {0, 0, 0});
        scene.Step(3);
        // Asks only whether the box fired; how often it does so while the entrant stays inside is
        // not the point here.
        EXPECT_EQ(scene.ReadInt("fired") > 0, c.arms)
            << "tags '" << c.tags << "', tag '" << c.entrantTag << "'";
    }
}

// The timer must keep its value through frames in which the condition fails. If the gaps reset it,
// it would show about 10 frames after the three rounds, and if they counted too, it would show 51;
// the test expects 30.
TEST(Quillon, TheConditionTimerAddsUpMetFramesThatNeedNotFollowEachOther) {
    TriggerWorld scene;
    scene.Load("[" +
               TriggerBoxObject("Box", R"("disableEntryCheck": true, "afterTrigger": "DoNothing",
        "conditionTime": 0.5, "conditions": [{"component": "key"}], "responses": [{"component": "count"}])",
                                R"({"type": "Quillon.Component.InputCondition", "id": "key",
        "inputKey": "K"}, )" + Counter("count", "fired")) +
               "]");
    scene.Step();
    int metFrames = 0;
    for (int round = 0; round < 3; ++round) { // 3 x 10 held frames, with gaps
        scene.Hold(engine::Key::K);
        scene.Step(10);
        metFrames += 10;
        scene.Release(engine::Key::K);
        scene.Step(7);
    }
    EXPECT_EQ(scene.ReadInt("fired"), 0) << "30 met frames reach 0.5 s only just";
    // The tolerance takes up the rounding of thirty float additions, and is far smaller than one
    // frame.
    EXPECT_NEAR(scene.Field("Box", "Quillon.Quillon", "conditionTimer").get<float>(),
                metFrames * TriggerWorld::kFrame, 1e-4f);
    scene.Hold(engine::Key::K);
    // One of these two frames fires the box and clears the timer, so at most the other one can
    // have counted again. That is why the limit below is one and a half frames rather than zero.
    scene.Step(2);
    EXPECT_EQ(scene.ReadInt("fired"), 1) << "fires on a met frame after the timer has reached it";
    EXPECT_LT(scene.Field("Box", "Quillon.Quillon", "conditionTimer").get<float>(),
              1.5f * TriggerWorld::kFrame)
        << "re-arming resets the timer";
}

// The key K is never held, so the condition never passes and the box stays armed instead of
// firing, which leaves "triggered" to show entries and exits alone.
TEST(Quillon, TheLatestEntrantIsTheOneWhoseLeavingCounts) {
    TriggerWorld scene;
    scene.Load(
        "[" +
        TriggerBoxObject(
            "Box", R"("afterTrigger": "DoNothing",
        "conditions": [{"component": "never"}])",
            R"({"type": "Quillon.Component.InputCondition", "id": "never", "inputKey": "K"})") +
        "," + EntrantObject("First", "Player", kOutside) + "," +
        EntrantObject("Second", "Player", "[-10, 0, 0]") + "]");
    scene.Step();
    // The two come from opposite sides and stop at 0.4 and -0.4, so both are inside when the
    // second takes over as colliding object.
    MoveTo(scene, "First", {0.4f, 0, 0});
    scene.Step(2);
    MoveTo(scene, "Second", {-0.4f, 0, 0});
    scene.Step(2);
    EXPECT_EQ(scene.Field("Box", "Quillon.Quillon", "collidingObject"), "Second");
    MoveTo(scene, "First", {10, 0, 0});
    scene.Step(2);
    EXPECT_TRUE(scene.Field("Box", "Quillon.Quillon", "triggered").get<bool>())
        << "the first one leaving changes nothing";
    MoveTo(scene, "Second", {-10, 0, 0});
    scene.Step(2);
    EXPECT_FALSE(scene.Field("Box", "Quillon.Quillon", "triggered").get<bool>());
}

// Entry and exit counts are compared within each visit, as the exit count has to lag by one while
// the player is inside. On the second visit they read 2 and 1, and after leaving 2 and 2. Three
// visits show that the box can start over after each exit.
TEST(Quillon, ExitResponsesRunOncePerVisitAndTheBoxReArms) {
    TriggerWorld scene;
    scene.Load("[" +
               TriggerBoxObject("Box", R"("afterTrigger": "ExecuteExitResponses",
        "responses": [{"component": "in"}], "exitResponses": [{"component": "out"}])",
                                Counter("in", "entered") + "," + Counter("out", "left")) +
               "," + EntrantObject("Player", "Player", kOutside) + "]");
    scene.Step();
    for (int visit = 1; visit <= 3; ++visit) {
        MoveTo(scene, "Player", {0, 0, 0});
        scene.Step(3);
        EXPECT_EQ(scene.ReadInt("entered"), visit);
        EXPECT_EQ(scene.ReadInt("left"), visit - 1) << "still inside";
        EXPECT_TRUE(scene.Field("Box", "Quillon.Quillon", "responsesExecuting").get<bool>());
        MoveTo(scene, "Player", {10, 0, 0});
        scene.Step(3);
        EXPECT_EQ(scene.ReadInt("left"), visit);
        EXPECT_FALSE(scene.Field("Box", "Quillon.Quillon", "triggered").get<bool>());
    }
}

// With ExecuteExitResponses, leaving does not disarm a box that has not fired yet. The key is
// pressed when nobody is inside any more, and the response still runs, once. A DoNothing box
// differs: in the test of the latest entrant, leaving disarms it.
TEST(Quillon, LeavingBeforeTheConditionsHoldKeepsAnExitBoxArmed) {
    TriggerWorld scene;
    scene.Load(
        "[" +
        TriggerBoxObject(
            "Box", R"("afterTrigger": "ExecuteExitResponses",
        "conditions": [{"component": "key"}], "responses": [{"component": "in"}])",
            R"({"type": "Quillon.Component.InputCondition", "id": "key", "inputKey": "K"},)" +
                Counter("in", "entered")) +
        "," + EntrantObject("Player", "Player", kInside) + "]");
    scene.Step(3);
    MoveTo(scene, "Player", {10, 0, 0});
    scene.Step(3);
    EXPECT_TRUE(scene.Field("Box", "Quillon.Quillon", "triggered").get<bool>());
    scene.Hold(engine::Key::K);
    scene.Step(2);
    EXPECT_EQ(scene.ReadInt("entered"), 1);
}

// One afterTrigger option with the state expected before and after the longest response has ended.
struct AfterTriggerCase {
    const char* option;
    float firstAlive; // seconds after firing the box is still there
    bool boxGone;     // deactivated or destroyed afterwards
    bool parentGone;
};

// The durations are 0, 2.5 and 1 seconds, so the box must still be there at 2.4 and be gone at
// 2.6. The longest one stands in the middle, so taking the first or the last response's duration
// would fail.
TEST(Quillon, AfterTriggerOptionsWaitForTheLongestResponse) {
    const AfterTriggerCase cases[] = {
        {"SetInactive", 2.4f, true, false},
        {"DestroyTriggerBox", 2.4f, true, false},
        {"DestroyParent", 2.4f, true, true},
        {"DoNothing", 3.0f, false, false},
    };
    for (const AfterTriggerCase& c : cases) {
        TriggerWorld scene;
        scene.Load(
            R"([{"name": "Holder", "children": [)" +
            TriggerBoxObject(
                "Box",
                std::string(R"("disableEntryCheck": true, "afterTrigger": ")") + c.option +
                    R"(", "responses": [{"component": "a"}, {"component": "b"}, {"component": "c"}])",
                Counter("a", "a", 0.0f) + "," + Counter("b", "b", 2.5f) + "," +
                    Counter("c", "c", 1.0f)) +
            "]}]");
        scene.Step();
        // These references turn false once their object is destroyed, so they can be asked
        // afterwards, where a plain pointer would dangle.
        const engine::Ref<engine::SceneObject> box = &scene.Find("Box");
        const engine::Ref<engine::SceneObject> holder = &scene.Find("Holder");
        scene.StepUntil(c.firstAlive);
        // Stops the test if the box is already gone, because the next line goes through the
        // reference.
        ASSERT_TRUE(box) << c.option;
        EXPECT_TRUE(box->activeInTree()) << c.option;
        scene.StepUntil(2.6f);
        // SetInactive leaves the object in place but inactive, while the destroy options empty the
        // reference. The emptiness test has to come first, or a destroyed box would be
        // dereferenced.
        EXPECT_EQ(!box || !box->activeInTree(), c.boxGone) << c.option;
        EXPECT_EQ(!holder, c.parentGone) << c.option;
    }
}

// Without entry check and without conditions nothing holds the box back, so five steps give five
// firings, the first frame included. The debug flag adds one log line for each, which is counted
// separately.
TEST(Quillon, DoNothingWithoutEntryCheckFiresEveryMetFrame) {
    TriggerWorld scene;
    scene.Load(
        "[" +
        TriggerBoxObject(
            "Box",
            R"("disableEntryCheck": true, "afterTrigger": "DoNothing", "debugTriggerBox": true,
        "responses": [{"component": "count"}])",
            Counter("count", "fired")) +
        "]");
    scene.Step(5);
    EXPECT_EQ(scene.ReadInt("fired"), 5);
    int lines = 0;
    for (const engine::LogLine& line : scene.world().log.lines()) {
        lines += line.text == "Box has been triggered!" ? 1 : 0;
    }
    EXPECT_EQ(lines, 5);
}

TEST(Quillon, TheGizmoFillsTheCollidersBoundsInTheBoxColour) {
    for (const bool entryCheck : {true, false}) {
        TriggerWorld scene;
        scene.Load("[" +
                   TriggerBoxObject(
                       "Box",
                       std::string(R"("triggerboxColour": [1, 0, 0, 0.5], "disableEntryCheck": )") +
                           (entryCheck ? "false" : "true"),
                       "", "[1, 2, 3]") +
                   "]");
        scene.Step();
        engine::Gizmos gizmos;
        // Calls the drawing method directly on a local collector, so no renderer is needed.
        scene.Find("Box").Get<Quillon::Quillon>()->OnGizmos(gizmos);
        EXPECT_EQ(gizmos.color, (engine::Color{1, 0, 0, 0.5f}));
        // A box without entry check draws nothing, though it still sets the colour. The assertion
        // ends the test on a wrong count, before items()[0] could read from an empty list.
        ASSERT_EQ(gizmos.items().size(), entryCheck ? 1u : 0u);
        if (entryCheck) {
            EXPECT_EQ(gizmos.items()[0].shape, engine::GizmoShape::Box);
            // The shape is placed at the box's own position and is 2 units long on each axis.
            EXPECT_EQ(gizmos.items()[0].from, (engine::Vector3{1, 2, 3}));
            EXPECT_EQ(gizmos.items()[0].size, (engine::Vector3{2, 2, 2}));
        }
    }
}

// The key condition has index 1 and is asked first. While K is up it fails and the noisy one at
// index 0 is never reached, so its log line is missing; once K is held the walk goes on to index 0
// and the line appears.
TEST(Quillon, ConditionsAreWalkedFromTheLastAndStopAtTheFirstThatFails) {
    TriggerWorld scene;
    // The low-index condition has no target: it logs each time it is asked.
    scene.Load("[" +
               TriggerBoxObject("Box", R"("disableEntryCheck": true,
        "conditions": [{"component": "noisy"}, {"component": "key"}])",
                                R"({"type": "Quillon.Component.TransformCondition", "id": "noisy"},
        {"type": "Quillon.Component.InputCondition", "id": "key", "inputKey": "K"})") +
               "]");
    scene.Step(3);
    EXPECT_FALSE(scene.Logged("You haven't assigned a target transform"));
    scene.Hold(engine::Key::K);
    scene.Step();
    EXPECT_TRUE(scene.Logged("You haven't assigned a target transform"));
}

// Null entries stand at both ends of the conditions and at the start of the responses, so removal
// has to cope with indices that shift. The remaining condition waits for a key release that never
// comes, which keeps the box from firing until that condition is destroyed.
TEST(Quillon, MissingComponentsAreTakenOffTheListsFromTheEnd) {
    TriggerWorld scene;
    scene.Load("[" +
               TriggerBoxObject("Box", R"("disableEntryCheck": true, "afterTrigger": "DoNothing",
        "conditions": [null, {"component": "key"}, null], "responses": [null, {"component": "count"}])",
                                R"({"type": "Quillon.Component.InputCondition", "id": "key",
        "inputKey": "K", "triggerType": "OnReleased"}, )" +
                                    Counter("count", "fired")) +
               "]");
    scene.Step();
    auto& box = *scene.Find("Box").Get<Quillon::Quillon>();
    EXPECT_EQ(box.Conditions().size(), 1u);
    EXPECT_EQ(box.Responses().size(), 1u);
    EXPECT_TRUE(scene.Logged("'Box': a trigger-box component in its conditions is missing"));

    // One destroyed while armed goes at the next evaluation, and the box goes on without it.
    scene.world().Destroy(box.Conditions()[0].Get());
    // With its only condition gone nothing is left to fail, so the box starts to fire. The exact
    // number depends on the frame in which the removal takes effect, hence the lower bound below.
    scene.Step(2);
    EXPECT_TRUE(box.Conditions().empty());
    EXPECT_GE(scene.ReadInt("fired"), 1);
}

TEST(Quillon, AFollowNameThatFindsNothingFallsBackToStatic) {
    TriggerWorld scene;
    scene.Load("[" +
               TriggerBoxObject("Box", R"("triggerFollow": "FollowTransform",
        "followTransformName": "Nobody")",
                                "") +
               "]");
    scene.Step();
    EXPECT_TRUE(
        scene.Logged("Unable to find game objectNobody for Trigger Follow. Reverting to static."));
    // The fallback is written into the box's own field, so a reader of its state sees Static and
    // not the mode the scene asked for.
    EXPECT_EQ(scene.Field("Box", "Quillon.Quillon", "triggerFollow"), "Static");
}

// The box is given no position of its own, so standing at (3, 4, 5) after one step can only come
// from following the camera.
TEST(Quillon, FollowsTheMainCameraByPositionOnly) {
    TriggerWorld scene;
    scene.Load(R"([{"name": "Cam", "tag": "MainCamera", "transform": {"position": [3, 4, 5]},
        "components": [{"type": "Camera"}]}, )" +
               TriggerBoxObject("Box", R"("triggerFollow": "FollowMainCamera")", "") + "]");
    scene.Step();
    EXPECT_EQ(scene.Find("Box").transform().position(), (engine::Vector3{3, 4, 5}));
}

TEST(Quillon, TheStateNamesWhatTheBoxDoesTimerEntrantAndFailingCondition) {
    TriggerWorld scene;
    scene.Load(
        "[" +
        TriggerBoxObject(
            "Box", R"("conditions": [{"component": "key"}])",
            R"({"type": "Quillon.Component.InputCondition", "id": "key", "inputKey": "K"})") +
        "," + EntrantObject("Player", "Player", kOutside) + "]");
    scene.Step();
    const auto& box = *scene.Find("Box").Get<Quillon::Quillon>();
    // A minimal writer that turns each entity reference into null, so that the state can be
    // described without a scene file to refer to. The entrant still shows up as "Player" below,
    // which means it is reported by name and not through WriteRef.
    struct NoReferences : engine::FieldWriter {
        nlohmann::json WriteRef(const engine::Entity*) override { return nullptr; }
    } writer;
    // Describes the box anew on each call, as the state changes between the checks.
    const auto stateOf = [&] { return Quillon::Quillon::DescribeState(box, writer); };
    EXPECT_EQ(stateOf()["state"], "waiting");
    MoveTo(scene, "Player", {0, 0, 0});
    scene.Step(2);
    const nlohmann::json armed = stateOf();
    EXPECT_EQ(armed["state"], "armed") << armed;
    EXPECT_EQ(armed["collidingObject"], "Player") << armed;
    // The number in brackets is the condition's index in the box's list.
    EXPECT_EQ(armed["failedThisFrame"], "Quillon.Component.InputCondition (condition 0)") << armed;
}

} // namespace
} // namespace triggerbox_test
