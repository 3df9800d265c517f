/*
 * Drives a world frame by frame and checks which callbacks run, in what order, and when destroyed
 * objects disappear. Recorder writes its callbacks to a journal, Scripted runs a test's lambda in
 * OnFrame, and CountsPhases counts fixed steps and frames. Time moves only through RunFrames, at
 * 60 frames a second, so delays can be checked by counting frames.
 */
#include "engine/core/detail/world_hooks.h"
#include "test_behaviours.h"

#include <gtest/gtest.h>

using namespace engine;
using core_test::Recorder;
using core_test::RunFrames;
using core_test::Scripted;

namespace {

// Overrides just two callbacks, which the last test relies on when it asks the type which ones it
// overrides.
class CountsPhases : public Behaviour {
public:
    static void Describe(TypeBuilder<CountsPhases>& t) { t.Extends<Behaviour>(); }
    int fixedSteps = 0;
    int updates = 0;
    void OnPhysicsStep() override { ++fixedSteps; }
    void OnFrame() override { ++updates; }
};

TEST(Lifecycle, CallbacksRunInOrderAndOnBeginPrecedesFirstOnFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World world;
    SceneObject& object = world.CreateObject("A");
    Recorder& recorder = object.Add<Recorder>();
    recorder.label = "a";
    recorder.journal = &journal;
    // OnCreate and OnActivate ran inside Add, before the journal was attached.
    RunFrames(world, 1);
    // Deactivating reports OnDeactivate at once. The destroy that follows must add only OnRemove,
    // with no second OnDeactivate and no further OnFrame.
    object.SetActive(false);
    world.Destroy(&object);
    RunFrames(world, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnBegin", "a:OnFrame", "a:OnAfterAnimation",
                                                 "a:OnDeactivate", "a:OnRemove"}));
}

TEST(Lifecycle, ObjectCreatedDuringOnFrameBeginsBeforeItsFirstOnFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World world;
    Scripted& spawner = world.CreateObject("Spawner").Add<Scripted>();
    spawner.onFrame = [&](Scripted& self) {
        // Scripted raises updates before it calls the lambda, so 1 means its first frame and only
        // one child is made.
        if (self.updates == 1) {
            Recorder& child = self.world().CreateObject("Child").Add<Recorder>();
            child.label = "child";
            child.journal = &journal;
        }
    };
    RunFrames(world, 2);
    // Guards the index below, which would be out of range on an empty journal.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "child:OnBegin");
    const auto firstFrame = std::find(journal.begin(), journal.end(), "child:OnFrame");
    ASSERT_NE(firstFrame, journal.end());
    EXPECT_LT(std::find(journal.begin(), journal.end(), "child:OnBegin"), firstFrame);
}

TEST(Lifecycle, MissingReferenceInOnFrameLogsOneErrorAndTheNextFrameRuns) {
    World world;
    Ref<SceneObject> gone(&world.CreateObject("Gone"));
    // Empties the reference before the first frame, so the lambda below fails when it uses it.
    engine::detail::WorldHooks::DestroyNow(world, gone.Get());
    Scripted& broken = world.CreateObject("Broken").Add<Scripted>();
    int reachedAfterError = 0;
    broken.onFrame = [&](Scripted& self) {
        if (self.updates == 1) {
            // The arrow throws, so the next line is not reached. The error is caught per callback
            // and logged with the callback's and object's names.
            gone->SetActive(true);
            ++reachedAfterError;
        }
    };
    CountsPhases& other = world.CreateObject("Other").Add<CountsPhases>();
    RunFrames(world, 2);
    EXPECT_EQ(reachedAfterError, 0);
    EXPECT_EQ(world.log.CountOf(LogLevel::Error), 1);
    EXPECT_TRUE(world.log.Contains("missing reference to SceneObject"));
    EXPECT_TRUE(world.log.Contains("OnFrame of 'Broken'"));
    // Two, because the count rises before the lambda throws and the second frame still calls this
    // behaviour.
    EXPECT_EQ(broken.updates, 2);
    EXPECT_EQ(other.updates, 2);
}

TEST(Lifecycle, FixedStepsFollowGameTimeAtFiftyASecond) {
    World world;
    CountsPhases& counter = world.CreateObject("C").Add<CountsPhases>();
    RunFrames(world, 60);
    // Sixty frames of 1/60 s make one second, which holds 50 fixed steps of 0.02 s, while OnFrame
    // runs once a frame.
    EXPECT_EQ(counter.fixedSteps, 50);
    EXPECT_EQ(counter.updates, 60);
}

TEST(Lifecycle, DisabledBehaviourGetsNoFrameCallbacks) {
    World world;
    CountsPhases& counter = world.CreateObject("C").Add<CountsPhases>();
    counter.SetEnabled(false);
    RunFrames(world, 3);
    EXPECT_EQ(counter.updates, 0);
    counter.SetEnabled(true);
    RunFrames(world, 2);
    // Only the two frames since enabling count; the three missed ones are not made up.
    EXPECT_EQ(counter.updates, 2);
}

TEST(Lifecycle, ActivatingANeverActivatedObjectRunsOnCreateThenOnActivate) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    // Under an inactive parent, Add does not run OnCreate, so the journal is attached in time to
    // catch it.
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("Child", &parent.transform());
    Recorder& recorder = child.Add<Recorder>();
    recorder.label = "c";
    recorder.journal = &journal;
    RunFrames(world, 1);
    EXPECT_TRUE(journal.empty());
    // Both callbacks run inside this call, before any further frame.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnCreate", "c:OnActivate"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "c:OnDeactivate");
}

TEST(Lifecycle, OfTwoDelayedDestroysTheEarlierWins) {
    World world;
    Ref<SceneObject> target(&world.CreateObject("Target"));
    world.Destroy(target.Get(), 1.0f);
    // Due at frame 15. The checks at frames 14 and 16 leave a frame on each side for rounding.
    world.Destroy(target.Get(), 0.25f);
    RunFrames(world, 14); // 0.233 s
    EXPECT_TRUE(target);
    RunFrames(world, 2); // 0.267 s
    EXPECT_FALSE(target);
}

// Waiting requests are read only from the frame on which the earliest falls due, so each one
// made, and each left waiting, must move that frame.
TEST(Lifecycle, DelayedDestroysFallDueInTurn) {
    World world;
    Ref<SceneObject> late(&world.CreateObject("Late"));
    Ref<SceneObject> early(&world.CreateObject("Early"));
    Ref<SceneObject> gone(&world.CreateObject("Gone"));
    // Asked for first but due last, at frame 27, so it must neither hold Early back nor be
    // forgotten once Early has gone.
    world.Destroy(late.Get(), 0.45f);
    world.Destroy(gone.Get(), 0.4f);
    world.Destroy(early.Get(), 0.25f);
    // Takes the object in the first frame. Its 0.4 s request would fall due around frame 24, where
    // Late must still stand.
    world.Destroy(gone.Get()); // goes first, some other way than its delayed request
    RunFrames(world, 16);      // 0.267 s
    EXPECT_FALSE(gone);
    EXPECT_FALSE(early);
    EXPECT_TRUE(late);
    RunFrames(world, 10); // 0.433 s
    EXPECT_TRUE(late);
    RunFrames(world, 2);
    EXPECT_FALSE(late);

    // A request made after the earlier ones are done counts from now: 5 frames are 0.083 s and 7
    // are 0.117 s, either side of 0.1 s.
    Ref<SceneObject> next(&world.CreateObject("Next"));
    world.Destroy(next.Get(), 0.1f);
    RunFrames(world, 5);
    EXPECT_TRUE(next);
    RunFrames(world, 2);
    EXPECT_FALSE(next);
}

TEST(Lifecycle, DestroyTakesChildrenAtTheEndOfTheFrame) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    Ref<SceneObject> child(&world.CreateObject("Child", &parent.transform()));
    Ref<SceneObject> parentRef(&parent);
    world.Destroy(&parent);
    // Destroy only marks the object; parent and child both stay reachable until the frame has run.
    EXPECT_TRUE(child);
    RunFrames(world, 1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(child);
    EXPECT_EQ(child, nullptr);
    EXPECT_THROW(child->SetActive(true), EngineError);
}

TEST(Lifecycle, OnlyOverriddenCallbacksAreDispatched) {
    // The answer comes from the type alone, with no world or instance.
    const TypeInfo& counts = TypeInfoOf<CountsPhases>();
    EXPECT_TRUE(counts.Overrides(Callback::OnFrame));
    EXPECT_TRUE(counts.Overrides(Callback::OnPhysicsStep));
    EXPECT_FALSE(counts.Overrides(Callback::OnAfterAnimation));
    EXPECT_FALSE(counts.Overrides(Callback::OnBegin));
}

} // namespace
