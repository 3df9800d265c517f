/*
 * Drives animators through whole world frames and checks states, triggers, events and the calls
 * made to behaviours. Most tests build a small graph in JSON, set parameters, step frames of 0.125
 * s and read the current state. Small behaviours record what they hear, so that the number and
 * timing of calls can be checked. The expected frame counts rest on a state starting at time zero
 * in the frame that enters it by a transition. The last tests destroy the animated object from
 * inside a callback, which the evaluation has to survive.
 */
#include "animation_fixture.h"
#include "engine/core/detail/world_hooks.h"

#include <gtest/gtest.h>

#include <vector>

using animation_test::AnimationWorld;
using nlohmann::json;

namespace {

// A state behaviour that notes every state exit it hears.
class PropSwitch : public engine::StateBehaviour {
public:
    static void Describe(engine::TypeBuilder<PropSwitch>& t) {
        t.Extends<engine::StateBehaviour>();
    }

    // What one exit reported, kept after the event itself is gone. The animator is held by address
    // for comparing, so it may be used only while that animator lives.
    struct Heard {
        std::string state;
        std::string path;
        float time;
        engine::Animator* animator;
    };
    std::vector<Heard> heard;

    void OnStateLeave(const engine::AnimatorStateEvent& event) override {
        heard.push_back({event.stateName, event.fullPath, event.normalizedTime, &event.animator});
    }
};

// Adds nothing of its own. It shows that a graph naming PropSwitch also reaches classes derived
// from it.
class OtherListener : public PropSwitch {
public:
    static void Describe(engine::TypeBuilder<OtherListener>& t) { t.Extends<PropSwitch>(); }
};

// A window whose closing animation ends by calling CloseEvent.
class Window : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Window>& t) {
        t.Extends<engine::Behaviour>();
        // Events in a graph find their method by the name given here, so these strings must match
        // the \"message\" values in the JSON.
        t.Method("CloseEvent", &Window::CloseEvent);
        t.Method("Step", &Window::Step);
    }
    int closed = 0;
    std::vector<int> steps;
    void CloseEvent() { ++closed; }
    // Keeps the arguments in order of arrival, so a test can check order and count together.
    void Step(int step) { steps.push_back(step); }
};

// Sets a trigger in OnFrame and reads the state in OnAfterAnimation of the same frame.
class FrameProbe : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<FrameProbe>& t) { t.Extends<engine::Behaviour>(); }
    engine::Animator* animator = nullptr;
    std::string trigger;
    std::string seenInFrame;
    std::string seenAfterAnimation;
    void OnFrame() override {
        // Read before the trigger is set, so it shows the state left by the previous frame.
        seenInFrame = animator->CurrentStateName();
        if (!trigger.empty()) {
            animator->SetTrigger(trigger);
            // Cleared after use, so one assignment by the test sets the trigger in one frame only.
            trigger.clear();
        }
    }
    void OnAfterAnimation() override { seenAfterAnimation = animator->CurrentStateName(); }
};

// Three states, each reachable from any other by a trigger of the same name. Attack also runs out
// into idle by itself at exit time 1.0, that is after its full 0.3 s, and is the only state whose
// exit is reported to PropSwitch.
json UnitGraph() {
    return {{"kind", "AnimatorGraph"},
            {"parameters",
             {{{"name", "idle"}, {"type", "trigger"}},
              {{"name", "run"}, {"type", "trigger"}},
              {{"name", "attack"}, {"type", "trigger"}}}},
            {"states",
             {{{"name", "idle"}, {"loop", true}},
              {{"name", "run"}, {"loop", true}},
              {{"name", "attack"}, {"length", 0.3}, {"behaviours", {"PropSwitch"}}}}},
            {"transitions",
             {{{"from", "any"}, {"to", "run"}, {"conditions", {{{"parameter", "run"}}}}},
              {{"from", "any"}, {"to", "idle"}, {"conditions", {{{"parameter", "idle"}}}}},
              {{"from", "any"}, {"to", "attack"}, {"conditions", {{{"parameter", "attack"}}}}},
              {{"from", "attack"}, {"to", "idle"}, {"hasExitTime", true}, {"exitTime", 1.0}}}},
            {"defaultState", "idle"}};
}

TEST(Animator, TriggerFiresItsTransitionOnceAndIsConsumed) {
    AnimationWorld scene;
    auto& unit = scene.world.CreateObject("Unit");
    auto& listener = unit.Add<PropSwitch>();
    auto& animator = scene.AnimatorOn(unit, scene.Graph(UnitGraph()));

    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    animator.SetTrigger("attack");
    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "attack");
    // For a trigger GetBool tells whether it is still pending; taking the transition has cleared
    // it.
    EXPECT_FALSE(animator.GetBool("attack"));

    // The attack runs out into idle and is not entered again.
    scene.Frames(10);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    ASSERT_EQ(listener.heard.size(), 1u);
    // Exit time is normalised, so 1 is the end of the state. The slack allows for rounding.
    EXPECT_GE(listener.heard[0].time, 0.99f);
}

// A choice that found no transition is not made again while nothing it reads changes.
TEST(Animator, ChoosesAgainAfterAParameterOrTheStateChanges) {
    AnimationWorld scene;
    auto& unit = scene.world.CreateObject("Unit");
    auto& animator = scene.AnimatorOn(unit, scene.Graph(UnitGraph()));
    // Lets several choices find nothing first. Setting the trigger afterwards must make the
    // animator look again.
    scene.Frames(5);
    animator.SetTrigger("run");
    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "run");

    // A trigger onto the state the animator is in waits for it to leave that state.
    animator.SetTrigger("run");
    scene.Frames(5);
    EXPECT_EQ(animator.CurrentStateName(), "run");
    // Changes the state but no parameter. The run trigger still pending from before must then fire
    // in the next frame, which is why the result is run and not idle.
    animator.Play("idle");
    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "run");
}

TEST(Animator, TriggerStaysSetUntilATransitionTestsIt) {
    AnimationWorld scene;
    auto& window = scene.world.CreateObject("Window");
    auto& animator = scene.AnimatorOn(
        window, scene.Graph({{"kind", "AnimatorGraph"},
                             {"parameters", {{{"name", "hide"}, {"type", "trigger"}}}},
                             {"states",
                              {{{"name", "showing"}, {"length", 0.5}},
                               {{"name", "shown"}, {"loop", true}},
                               {{"name", "hiding"}}}},
                             {"transitions",
                              {{{"from", "showing"}, {"to", "shown"}},
                               {{"from", "shown"},
                                {"to", "hiding"},
                                {"conditions", {{{"parameter", "hide"}}}}}}}}));
    // Set while \"showing\" plays, whose one transition out has no conditions and so does not use
    // the trigger up.
    animator.SetTrigger("hide");
    // 0.25 s of a state that lasts 0.5 s, so the animator cannot have moved on yet.
    scene.Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "showing");
    EXPECT_TRUE(animator.GetBool("hide"));

    // Seven frames in all, 0.875 s: showing ends after 0.5 s, and the waiting trigger then carries
    // shown on to hiding.
    scene.Frames(5);
    EXPECT_EQ(animator.CurrentStateName(), "hiding");
    EXPECT_FALSE(animator.GetBool("hide"));
}

TEST(Animator, LeavingAStateReachesItsBehavioursWithNameAndFullPath) {
    AnimationWorld scene;
    auto& bear = scene.world.CreateObject("Bear");
    // Listeners stand on the animator's own object, on a child, and on an unrelated object. The
    // child also has the derived class, so one exit must reach three listeners and leave the
    // fourth untouched.
    auto& onBear = bear.Add<PropSwitch>();
    auto& hand = scene.world.CreateObject("Hand", &bear.transform());
    auto& onChild = hand.Add<PropSwitch>();
    auto& derived = hand.Add<OtherListener>();
    auto& unrelated = scene.world.CreateObject("Elsewhere").Add<PropSwitch>();
    auto& animator = scene.AnimatorOn(
        bear,
        scene.Graph({{"kind", "AnimatorGraph"},
                     {"parameters", {{{"name", "drink"}, {"type", "trigger"}}}},
                     {"states",
                      {{{"name", "idle"}, {"loop", true}},
                       {{"name", "drink_votka"}, {"length", 0.2}, {"behaviours", {"PropSwitch"}}}}},
                     {"transitions",
                      {{{"from", "idle"},
                        {"to", "drink_votka"},
                        {"conditions", {{{"parameter", "drink"}}}}},
                       {{"from", "drink_votka"}, {"to", "idle"}, {"duration", 0.1}}}}}));

    animator.SetTrigger("drink");
    // The first frame enters the drink state, so the third has it at 0.25 s: past its length of
    // 0.2 s, but short of the 0.3 s at which the 0.1 s fade would end.
    scene.Frames(3);
    EXPECT_TRUE(onBear.heard.empty()) << "the exit comes when the transition out has ended";
    // Goes well past the end of the fade, so the exit must have been heard, and heard once.
    scene.Frames(3);

    for (const PropSwitch* listener : {&onBear, &onChild, static_cast<PropSwitch*>(&derived)}) {
        ASSERT_EQ(listener->heard.size(), 1u);
        EXPECT_EQ(listener->heard[0].state, "drink_votka");
        EXPECT_EQ(listener->heard[0].path, "Base Layer.drink_votka");
        EXPECT_EQ(listener->heard[0].animator, &animator);
    }
    EXPECT_TRUE(unrelated.heard.empty());
    EXPECT_EQ(animator.CurrentStateName(), "idle");
}

TEST(Animator, HideStateEventCallsAMethodByNameOnce) {
    AnimationWorld scene;
    auto& object = scene.world.CreateObject("LoadingWindow");
    auto& window = object.Add<Window>();
    auto& animator = scene.AnimatorOn(
        object,
        scene.Graph(
            {{"kind", "AnimatorGraph"},
             {"parameters",
              {{{"name", "show"}, {"type", "trigger"}}, {{"name", "hide"}, {"type", "trigger"}}}},
             {"states",
              {{{"name", "shown"}, {"loop", true}},
               {{"name", "hide"},
                {"length", 0.5},
                {"events",
                 {{{"time", 0.0}, {"message", "Step"}, {"argument", 1}},
                  {{"time", 0.5}, {"message", "Step"}, {"argument", 2}},
                  {{"time", 1.0}, {"message", "CloseEvent"}}}}}}},
             {"transitions",
              {{{"from", "any"}, {"to", "hide"}, {"conditions", {{{"parameter", "hide"}}}}}}}}));
    scene.Frames(1);
    animator.SetTrigger("hide");
    // The first of these frames enters the state at zero, so the fourth has it at 0.375 of its 0.5
    // s. The events at 0 and 0.5 have passed, but the one at 1.0 has not.
    scene.Frames(4);
    EXPECT_EQ(window.closed, 0);
    // The fifth frame reaches 0.5 s, normalised time 1.0, and calls CloseEvent.
    scene.Frames(2);
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(window.steps, (std::vector<int>{1, 2}));
    // The state does not loop and the animator stays in it at its end, where the last event must
    // not be sent again.
    scene.Frames(10);
    EXPECT_EQ(window.closed, 1);
}

TEST(Animator, LoopingStatePassesItsEventsOncePerLoop) {
    AnimationWorld scene;
    auto& object = scene.world.CreateObject("Walker");
    auto& window = object.Add<Window>();
    scene.AnimatorOn(
        object,
        scene.Graph({{"kind", "AnimatorGraph"},
                     {"states",
                      {{{"name", "walk"},
                        {"loop", true},
                        {"length", 0.25},
                        {"events", {{{"time", 0.5}, {"message", "Step"}, {"argument", 7}}}}}}}}));
    // The event lies at half of each 0.25 s loop: 0.125, 0.375, 0.625, 0.875 and 1.125 s. The
    // sixth would come at 1.375 s, after the last frame.
    scene.Frames(10); // 1.25 seconds: five loops
    EXPECT_EQ(window.steps, (std::vector<int>(5, 7)));
}

TEST(Animator, ConditionsOnNumbersAndBools) {
    AnimationWorld scene;
    auto& object = scene.world.CreateObject("Door");
    auto& animator = scene.AnimatorOn(
        object,
        scene.Graph({{"kind", "AnimatorGraph"},
                     {"parameters",
                      {{{"name", "isOpen"}, {"type", "bool"}},
                       {{"name", "count"}, {"type", "int"}, {"default", 2}},
                       {{"name", "speed"}, {"type", "float"}}}},
                     {"states",
                      {{{"name", "closed"}, {"loop", true}},
                       {{"name", "open"}, {"loop", true}},
                       {{"name", "fast"}, {"loop", true}}}},
                     {"transitions",
                      {{{"from", "closed"},
                        {"to", "open"},
                        {"conditions",
                         {{{"parameter", "isOpen"}, {"mode", "if"}},
                          {{"parameter", "count"}, {"mode", "notEqual"}, {"threshold", 2}}}}},
                       {{"from", "open"},
                        {"to", "fast"},
                        {"conditions",
                         {{{"parameter", "speed"}, {"mode", "greater"}, {"threshold", 0.5}}}}},
                       {{"from", "fast"},
                        {"to", "closed"},
                        {"conditions", {{{"parameter", "isOpen"}, {"mode", "ifNot"}}}}}}}}));
    EXPECT_EQ(animator.GetInteger("count"), 2);
    animator.SetBool("isOpen", true);
    // All conditions of a transition must hold: isOpen does, but count is still at its default of
    // 2 and the transition asks for another value.
    scene.Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "closed") << "count still equals 2";
    animator.SetInteger("count", 3);
    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "open");
    // Equal to the threshold, and \"greater\" is strict, so the door stays open. Both values are
    // exact in binary, so rounding plays no part.
    animator.SetFloat("speed", 0.5f);
    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "open");
    animator.SetFloat("speed", 0.6f);
    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "fast");
    // Satisfies the \"ifNot\" condition, which holds while the bool is false.
    animator.SetBool("isOpen", false);
    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "closed");
    EXPECT_TRUE(animator.GetBool("isOpen") == false);
}

TEST(Animator, MissingParametersAndStatesAreWarnings) {
    AnimationWorld scene;
    auto& object = scene.world.CreateObject("Unit");
    auto& animator = scene.AnimatorOn(object, scene.Graph(UnitGraph()));
    animator.SetTrigger("jump");
    EXPECT_TRUE(scene.world.log.Contains("Parameter 'jump' does not exist."));
    animator.SetFloat("run", 1.0f); // a trigger is not a float
    EXPECT_TRUE(scene.world.log.Contains("Parameter 'run' does not exist."));
    // A missing parameter reads as false, and the read itself logs a warning.
    EXPECT_FALSE(animator.GetBool("nothing"));
    animator.Play("fly");
    EXPECT_TRUE(scene.world.log.Contains("State 'fly' does not exist."));
    // One warning for each of the four bad calls above: the unknown trigger, the float set on a
    // trigger, the unknown bool and the unknown state. None of them may throw or count as an
    // error.
    EXPECT_EQ(scene.world.log.CountOf(engine::LogLevel::Warning), 4);
    EXPECT_EQ(scene.world.log.CountOf(engine::LogLevel::Error), 0);

    // Added after the counts are checked, since its own message would change them.
    auto& bare = scene.world.CreateObject("Bare").Add<engine::Animator>();
    bare.SetTrigger("run");
    EXPECT_TRUE(scene.world.log.Contains("Animator of 'Bare' has no graph."));
    scene.Frames(1); // evaluating an animator without a graph does nothing
}

TEST(Animator, StopPlaybackHoldsTheStateUntilPlay) {
    AnimationWorld scene;
    auto& object = scene.world.CreateObject("Unit");
    auto& listener = object.Add<PropSwitch>();
    auto& animator = scene.AnimatorOn(object, scene.Graph(UnitGraph()));
    // Enters attack directly, without its trigger, so no trigger is pending when playback stops.
    animator.Play("attack");
    scene.Frames(1);
    animator.StopPlayback();
    const float heldAt = animator.stateTime();
    animator.SetTrigger("run");
    // 1.25 s would be enough to finish the attack and to take the run trigger, so both time and
    // choices must be standing still.
    scene.Frames(10);
    EXPECT_EQ(animator.CurrentStateName(), "attack");
    // Exact comparison is right here, because no time at all may be added while playback is
    // stopped.
    EXPECT_EQ(animator.stateTime(), heldAt);

    // Takes effect within the call: the new state and the exit are checked before another frame
    // runs.
    animator.Play("idle"); // leaves the attack, so its behaviour hears it
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].state, "attack");
    // Play has also ended the stop, so this frame makes choices again and finds the run trigger
    // set during it.
    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "run") << "the trigger was kept";
}

TEST(Animator, EvaluatedBetweenOnFrameAndOnAfterAnimation) {
    AnimationWorld scene;
    auto& object = scene.world.CreateObject("Unit");
    auto& animator = scene.AnimatorOn(object, scene.Graph(UnitGraph()));
    auto& probe = object.Add<FrameProbe>();
    probe.animator = &animator;
    // Settles the animator in idle before the probe is given its trigger.
    scene.Frames(1);
    probe.trigger = "run";
    scene.Frames(1);
    // Both readings come from the same frame. Run is seen only if the animator is evaluated after
    // OnFrame and before OnAfterAnimation.
    EXPECT_EQ(probe.seenInFrame, "idle");
    EXPECT_EQ(probe.seenAfterAnimation, "run");
}

TEST(Animator, DisabledOrInactiveAnimatorsStandStill) {
    AnimationWorld scene;
    auto& object = scene.world.CreateObject("Unit");
    auto& animator = scene.AnimatorOn(object, scene.Graph(UnitGraph()));
    scene.Frames(1);
    animator.SetEnabled(false);
    // Set while the animator is disabled, this trigger stays pending through both pauses and shows
    // at the end that nothing was lost.
    animator.SetTrigger("run");
    scene.Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    animator.SetEnabled(true);
    // No frame runs between enabling the animator and deactivating its object, so the trigger has
    // no chance to fire in between.
    object.SetActive(false);
    scene.Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    object.SetActive(true);
    scene.Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "run");
}

TEST(Animator, AnEventThatDestroysTheObjectEndsTheEvaluation) {
    AnimationWorld scene;
    class Closer : public engine::Behaviour {
    public:
        static void Describe(engine::TypeBuilder<Closer>& t) {
            t.Extends<engine::Behaviour>();
            t.Method("CloseEvent", &Closer::CloseEvent);
        }
        // Destroys the object that owns this behaviour while its method is running, so nothing
        // that uses a member may follow.
        void CloseEvent() { engine::detail::WorldHooks::DestroyNow(world(), &object()); }
    };
    auto& object = scene.world.CreateObject("Window");
    object.Add<Closer>();
    // Both events fall at the end of the same 0.1 s state, so one frame of 0.125 s passes both.
    // The first destroys the object, and the second must not be sent to what is gone.
    scene.AnimatorOn(object, scene.Graph({{"kind", "AnimatorGraph"},
                                          {"states",
                                           {{{"name", "hide"},
                                             {"length", 0.1},
                                             {"events",
                                              {{{"time", 1.0}, {"message", "CloseEvent"}},
                                               {{"time", 1.0}, {"message", "CloseEvent"}}}}}}}}));
    scene.Frames(3);
    EXPECT_EQ(scene.world.FindByName("Window"), nullptr);
    // The animator must also have left the system's list, or later frames would evaluate a
    // destroyed one.
    EXPECT_EQ(scene.system.animatorCount(), 0u);
    EXPECT_EQ(scene.world.log.CountOf(engine::LogLevel::Error), 0);
}

// A behaviour that destroys its object when the animator leaves a state: the evaluation must
// not pose an animator that is gone, whether the state was left at once or after a fade.
class LeaveCloser : public engine::StateBehaviour {
public:
    static void Describe(engine::TypeBuilder<LeaveCloser>& t) {
        t.Extends<engine::StateBehaviour>();
    }
    void OnStateLeave(const engine::AnimatorStateEvent&) override {
        engine::detail::WorldHooks::DestroyNow(world(), &object());
    }
};

TEST(Animator, AStateBehaviourThatDestroysTheObjectEndsTheEvaluation) {
    // With no fade the state is left as soon as the transition is taken; with 0.25 s it is left
    // two frames later, when the fade ends. The object is therefore destroyed at two different
    // points of the evaluation.
    for (const float fade : {0.0f, 0.25f}) {
        // Names the fade in any failure message, since both rounds share the same checks.
        SCOPED_TRACE(fade);
        AnimationWorld scene;
        auto& object = scene.world.CreateObject("Window");
        object.Add<LeaveCloser>();
        auto& animator = scene.AnimatorOn(
            object, scene.Graph({{"kind", "AnimatorGraph"},
                                 {"parameters", {{{"name", "hide"}, {"type", "trigger"}}}},
                                 {"states",
                                  {{{"name", "shown"}, {"behaviours", {"LeaveCloser"}}},
                                   {{"name", "hidden"}}}},
                                 {"transitions",
                                  {{{"from", "shown"},
                                    {"to", "hidden"},
                                    {"duration", fade},
                                    {"conditions", {{{"parameter", "hide"}}}}}}}}));
        scene.Frames(1);
        animator.SetTrigger("hide");
        // Enough for the longer case: one frame to take the transition, two for the fade, and one
        // more with the object gone.
        scene.Frames(4);
        EXPECT_EQ(scene.world.FindByName("Window"), nullptr);
        EXPECT_EQ(scene.system.animatorCount(), 0u);
        EXPECT_EQ(scene.world.log.CountOf(engine::LogLevel::Error), 0);
    }
}

} // namespace
