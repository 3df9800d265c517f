/*
 * Checks how queued keys, mouse moves and touches turn into the state that game code reads during
 * a frame. A test queues input, runs World::Frame to apply it, then looks at held, pressed and
 * released flags or at the pointer list. Pressed and released last for the frame in which the
 * change was applied, while held lasts until the release. Named buttons are looked up through
 * InputSettings, and an unknown name reads as up and is logged as an error.
 */
#include "engine/core/world.h"
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

// Reads the input at every moment of the frame a behaviour can look at it.
class Watcher : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Watcher>& t) { t.Extends<engine::Behaviour>(); }
    int downInFixedSteps = 0;
    int downInFrames = 0;
    void OnPhysicsStep() override {
        // The bool adds 0 or 1, so the total is the number of steps that saw the press.
        downInFixedSteps += engine::InputSystem::Of(world()).KeyPressed(Key::Space);
    }
    void OnFrame() override {
        downInFrames += engine::InputSystem::Of(world()).KeyPressed(Key::Space);
    }
};

class Input : public ::testing::Test {
protected:
    Input() : input(world.AddSystem(std::make_unique<engine::InputSystem>(world))) {}

    // Members are built in the order they are declared, so the world has to stand before the
    // reference that is taken from it.
    engine::World world;
    engine::InputSystem& input;
};

// One key is followed over four frames: pressed and held, held alone, released, then nothing. Each
// flag is checked once more after the frame it belongs to, to show that it was cleared.
TEST_F(Input, PressedAndReleasedHoldForTheWholeFrameOnly) {
    input.QueueKey(Key::W, true);
    EXPECT_FALSE(input.KeyHeld(Key::W)); // queued input waits for the next frame
    world.Frame(0.02f);
    EXPECT_TRUE(input.KeyHeld(Key::W));
    EXPECT_TRUE(input.KeyPressed(Key::W));
    EXPECT_FALSE(input.KeyReleased(Key::W));
    world.Frame(0.02f);
    EXPECT_TRUE(input.KeyHeld(Key::W));
    EXPECT_FALSE(input.KeyPressed(Key::W));
    input.QueueKey(Key::W, false);
    world.Frame(0.02f);
    EXPECT_FALSE(input.KeyHeld(Key::W));
    EXPECT_TRUE(input.KeyReleased(Key::W));
    world.Frame(0.02f);
    EXPECT_FALSE(input.KeyReleased(Key::W));

    // A tap inside one frame is both pressed and released in it.
    input.QueueKey(Key::Space, true);
    input.QueueKey(Key::Space, false);
    world.Frame(0.02f);
    EXPECT_TRUE(input.KeyPressed(Key::Space));
    EXPECT_TRUE(input.KeyReleased(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    EXPECT_FALSE(input.KeyHeld(static_cast<Key>(999))); // out of range reads as up
}

// The 0.06 s frame holds three steps of 0.02 s but a single OnFrame, which gives the counts 3 and
// 1. The key stays down in the last frame, yet adds nothing, because only its first frame counts
// as pressed.
TEST_F(Input, APressIsSeenByEveryPhysicsStepAndOnFrameOfItsFrame) {
    Watcher& watcher = world.CreateObject("Watcher").Add<Watcher>();
    world.Frame(0.02f);
    input.QueueKey(Key::Space, true);
    world.Frame(0.06f); // three fixed steps
    world.Frame(0.02f);
    EXPECT_EQ(watcher.downInFixedSteps, 3);
    EXPECT_EQ(watcher.downInFrames, 1);
}

TEST_F(Input, MouseButtonsAreKeysAndTheMouseIsAPointer) {
    EXPECT_TRUE(input.pointers().empty()); // no mouse seen yet
    input.QueueMousePosition({100, 50});
    input.QueueMouseButton(0, true);
    world.Frame(0.02f);
    EXPECT_TRUE(input.MousePressed(0));
    EXPECT_TRUE(input.KeyHeld(Key::MouseLeft));
    // Buttons that had no event queued read as up, and so does a number as high as 7.
    EXPECT_FALSE(input.MouseHeld(1));
    EXPECT_FALSE(input.MouseHeld(7));
    EXPECT_EQ(input.pointerPosition(), engine::Vector2(100, 50));
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].id, engine::kMousePointer);
    EXPECT_TRUE(input.pointers()[0].pressedThisFrame);
    EXPECT_TRUE(input.pointers()[0].held);
    input.QueueMousePosition({110, 50});
    world.Frame(0.02f);
    EXPECT_FALSE(input.pointers()[0].pressedThisFrame);
    // The delta is measured from the position in the frame before: 110 - 100 = 10 across and 50 -
    // 50 = 0 in the other direction.
    EXPECT_EQ(input.pointers()[0].delta, engine::Vector2(10, 0));
}

TEST_F(Input, TouchesLiveFromBeganToOneFrameAfterTheirEnd) {
    input.QueueTouch(1, engine::TouchStage::Down, {300, 200});
    input.QueueTouch(2, engine::TouchStage::Down, {900, 200});
    world.Frame(0.02f);
    // No mouse event was queued, so the two touches are the whole list. Later checks count on
    // their order, touch 1 at index 0 and touch 2 at index 1.
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_TRUE(input.pointers()[0].pressedThisFrame);
    input.QueueTouch(1, engine::TouchStage::Move, {310, 220});
    input.QueueTouch(2, engine::TouchStage::Up, {900, 200});
    world.Frame(0.02f);
    EXPECT_EQ(input.pointers()[0].position, engine::Vector2(310, 220));
    // The move runs from (300, 200) to (310, 220), hence (10, 20).
    EXPECT_EQ(input.pointers()[0].delta, engine::Vector2(10, 20));
    EXPECT_TRUE(input.pointers()[0].held);
    // A lifted touch stays listed for the frame of its release, so that code reading the list can
    // still react to it. The next frame drops it and leaves touch 1 alone.
    EXPECT_TRUE(input.pointers()[1].releasedThisFrame);
    EXPECT_FALSE(input.pointers()[1].held);
    world.Frame(0.02f);
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].id, 1);
    EXPECT_FALSE(input.MouseHeld(0)); // touches are not the mouse
}

TEST_F(Input, NamedButtonsComeFromTheInputSettings) {
    auto settings = std::make_unique<engine::InputSettings>();
    // Pause has two keys and the test presses only the second, so one key out of the list is
    // enough to work the button.
    settings->buttons["Pause"] = {Key::Escape, Key::P};
    // The asset store takes over the settings, and the input system is given the address of the
    // stored object.
    input.SetSettings(&world.assets.Add(std::move(settings)));
    input.QueueKey(Key::P, true);
    world.Frame(0.02f);
    EXPECT_TRUE(input.ButtonPressed("Pause"));
    EXPECT_TRUE(input.ButtonHeld("Pause"));
    EXPECT_FALSE(input.ButtonReleased("Pause"));

    // Two questions about the same unknown name in one frame add one error. The limit is per frame
    // and not for good, so asking again after the next frame brings the count to 2.
    EXPECT_FALSE(input.ButtonHeld("Use"));
    EXPECT_FALSE(input.ButtonPressed("Use")); // once a frame in the log
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.log.Contains("input button 'Use' is not defined"));
    world.Frame(0.02f);
    EXPECT_FALSE(input.ButtonHeld("Use"));
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 2);
}

// SetSettings is not called here at all. The lookup must still answer false and log the name
// instead of relying on settings being present.
TEST_F(Input, WithoutSettingsEveryButtonIsUndefined) {
    world.Frame(0.02f);
    EXPECT_FALSE(input.ButtonHeld("Use"));
    EXPECT_TRUE(world.log.Contains("input button 'Use' is not defined"));
}

} // namespace
