/*
 * Checks when coroutine routines run, wait, stop and fail. Waiter's routines note the frame count
 * at their steps, so the tests can tell from stepFrames both how many steps ran and in which
 * frame. StartRoutine runs the first step itself, and later steps come from the world's frames.
 */
#include "test_behaviours.h"

#include <gtest/gtest.h>

using namespace engine;
using core_test::RunFrames;

namespace {

class Waiter : public Behaviour {
public:
    static void Describe(TypeBuilder<Waiter>& t) { t.Extends<Behaviour>(); }

    std::vector<int> stepFrames;

    // Notes the frame once when started and once more after the wait is over.
    Routine WaitThenNote(float seconds) {
        stepFrames.push_back(world().clock.frameCount());
        co_await Wait{seconds};
        stepFrames.push_back(world().clock.frameCount());
    }
    // Has no way out of its loop, so it ends only when something outside stops it.
    Routine Forever() {
        while (true) {
            stepFrames.push_back(world().clock.frameCount());
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        co_await NextFrame{};
        throw EngineError("broken step");
    }
};

TEST(Routines, FirstStepRunsAtOnceAndWaitZeroResumesOnALaterFrame) {
    World world;
    RunFrames(world, 1);
    Waiter& waiter = world.CreateObject("W").Add<Waiter>();
    waiter.StartRoutine(waiter.WaitThenNote(0.0f));
    // The one entry is there before another frame runs, so StartRoutine itself ran the first step.
    ASSERT_EQ(waiter.stepFrames, std::vector<int>{1});
    RunFrames(world, 1);
    EXPECT_EQ(waiter.stepFrames, (std::vector<int>{1, 2}));
}

TEST(Routines, WaitIsMeasuredInGameTime) {
    World world;
    Waiter& waiter = world.CreateObject("W").Add<Waiter>();
    waiter.StartRoutine(waiter.WaitThenNote(0.5f));
    // 29 frames are 0.483 s, just short of the wait.
    RunFrames(world, 29);
    EXPECT_EQ(waiter.stepFrames.size(), 1u);
    RunFrames(world, 1); // game time reaches 0.5 s in frame 30
    EXPECT_EQ(waiter.stepFrames, (std::vector<int>{0, 30}));
}

TEST(Routines, NearlyFrozenTimeKeepsAHalfSecondWaitFromEndingInTenSeconds) {
    World world;
    world.clock.SetTimeScale(0.0001f);
    Waiter& waiter = world.CreateObject("W").Add<Waiter>();
    waiter.StartRoutine(waiter.WaitThenNote(0.5f));
    // 600 frames are ten real seconds but only 0.001 s of game time at this scale.
    RunFrames(world, 600);
    EXPECT_EQ(waiter.stepFrames.size(), 1u);
    world.clock.SetTimeScale(1.0f);
    // At normal speed the remaining 0.499 s takes 30 frames; one more allows for rounding.
    RunFrames(world, 31);
    EXPECT_EQ(waiter.stepFrames.size(), 2u);
}

TEST(Routines, SurviveDisablingButEndOnDeactivation) {
    World world;
    SceneObject& object = world.CreateObject("W");
    Waiter& waiter = object.Add<Waiter>();
    waiter.StartRoutine(waiter.Forever());
    waiter.SetEnabled(false);
    RunFrames(world, 2);
    // One step at the start and one in each of the two frames, though the behaviour is disabled.
    EXPECT_EQ(waiter.stepFrames.size(), 3u);
    // Deactivating the object ends the routine, and activating it again does not bring it back.
    object.SetActive(false);
    object.SetActive(true);
    RunFrames(world, 2);
    EXPECT_EQ(waiter.stepFrames.size(), 3u);
    EXPECT_EQ(world.routines.Count(), 0u);
}

TEST(Routines, StopByHandleAndStopAll) {
    World world;
    Waiter& waiter = world.CreateObject("W").Add<Waiter>();
    const RoutineHandle first = waiter.StartRoutine(waiter.Forever());
    waiter.StartRoutine(waiter.Forever());
    waiter.StopRoutine(first);
    RunFrames(world, 1);
    // Each start ran one step, and the frame added one more from the routine still going.
    EXPECT_EQ(waiter.stepFrames.size(), 3u);
    waiter.StopAllRoutines();
    RunFrames(world, 1);
    EXPECT_EQ(waiter.stepFrames.size(), 3u);
}

TEST(Routines, EndWhenTheirBehaviourIsDestroyed) {
    World world;
    Waiter& waiter = world.CreateObject("W").Add<Waiter>();
    waiter.StartRoutine(waiter.Forever());
    // Destroys the behaviour alone, not its object; the endless routine must go with it.
    world.Destroy(&waiter);
    RunFrames(world, 3);
    EXPECT_EQ(world.routines.Count(), 0u);
}

TEST(Routines, AnErrorEndsOnlyThatRoutine) {
    World world;
    Waiter& waiter = world.CreateObject("W").Add<Waiter>();
    // The first step only waits, so the error comes from a later frame and not from StartRoutine.
    waiter.StartRoutine(waiter.Throws());
    waiter.StartRoutine(waiter.Forever());
    RunFrames(world, 3);
    EXPECT_EQ(world.log.CountOf(LogLevel::Error), 1);
    EXPECT_TRUE(world.log.Contains("broken step"));
    // One step at the start plus three frames: the other routine lost none to the error.
    EXPECT_EQ(waiter.stepFrames.size(), 4u);
    EXPECT_EQ(world.routines.Count(), 1u);
}

} // namespace
