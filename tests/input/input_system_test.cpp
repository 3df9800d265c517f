#include "engine/core/world.h"
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

namespace {

using engine::KeyCode;

// Reads the input at every moment of the frame a behaviour can look at it.
class Watcher : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Watcher>& t) { t.Extends<engine::Behaviour>(); }
    int downInFixedSteps = 0;
    int downInUpdates = 0;
    void FixedUpdate() override {
        downInFixedSteps += engine::InputSystem::Of(world()).GetKeyDown(KeyCode::Space);
    }
    void Update() override {
        downInUpdates += engine::InputSystem::Of(world()).GetKeyDown(KeyCode::Space);
    }
};

class Input : public ::testing::Test {
protected:
    Input() : input(world.AddSystem(std::make_unique<engine::InputSystem>(world))) {}

    engine::World world;
    engine::InputSystem& input;
};

TEST_F(Input, PressedAndReleasedHoldForTheWholeFrameOnly) {
    input.QueueKey(KeyCode::W, true);
    EXPECT_FALSE(input.GetKey(KeyCode::W)); // queued input waits for the next frame
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::W));
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
    input.QueueKey(KeyCode::W, false);
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::W));

    // A tap inside one frame is both pressed and released in it.
    input.QueueKey(KeyCode::Space, true);
    input.QueueKey(KeyCode::Space, false);
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(999))); // out of range reads as up
}

TEST_F(Input, APressIsSeenByEveryFixedStepAndUpdateOfItsFrame) {
    Watcher& watcher = world.CreateObject("Watcher").AddComponent<Watcher>();
    world.Frame(0.02f);
    input.QueueKey(KeyCode::Space, true);
    world.Frame(0.06f); // three fixed steps
    world.Frame(0.02f);
    EXPECT_EQ(watcher.downInFixedSteps, 3);
    EXPECT_EQ(watcher.downInUpdates, 1);
}

TEST_F(Input, MouseButtonsAreKeysAndTheMouseIsAPointer) {
    EXPECT_TRUE(input.pointers().empty()); // no mouse seen yet
    input.QueueMousePosition({100, 50});
    input.QueueMouseButton(0, true);
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_EQ(input.mousePosition(), engine::Vector2(100, 50));
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].id, engine::kMousePointer);
    EXPECT_TRUE(input.pointers()[0].pressedThisFrame);
    EXPECT_TRUE(input.pointers()[0].held);
    input.QueueMousePosition({110, 50});
    world.Frame(0.02f);
    EXPECT_FALSE(input.pointers()[0].pressedThisFrame);
    EXPECT_EQ(input.pointers()[0].delta, engine::Vector2(10, 0));
}

TEST_F(Input, TouchesLiveFromBeganToOneFrameAfterTheirEnd) {
    input.QueueTouch(1, engine::TouchPhase::Began, {300, 200});
    input.QueueTouch(2, engine::TouchPhase::Began, {900, 200});
    world.Frame(0.02f);
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_TRUE(input.pointers()[0].pressedThisFrame);
    input.QueueTouch(1, engine::TouchPhase::Moved, {310, 220});
    input.QueueTouch(2, engine::TouchPhase::Ended, {900, 200});
    world.Frame(0.02f);
    EXPECT_EQ(input.pointers()[0].position, engine::Vector2(310, 220));
    EXPECT_EQ(input.pointers()[0].delta, engine::Vector2(10, 20));
    EXPECT_TRUE(input.pointers()[0].held);
    EXPECT_TRUE(input.pointers()[1].releasedThisFrame);
    EXPECT_FALSE(input.pointers()[1].held);
    world.Frame(0.02f);
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].id, 1);
    EXPECT_FALSE(input.GetMouseButton(0)); // touches are not the mouse
}

TEST_F(Input, NamedButtonsComeFromTheInputSettings) {
    auto settings = std::make_unique<engine::InputSettings>();
    settings->buttons["Pause"] = {KeyCode::Escape, KeyCode::P};
    input.SetSettings(&world.assets.Add(std::move(settings)));
    input.QueueKey(KeyCode::P, true);
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButtonDown("Pause"));
    EXPECT_TRUE(input.GetButton("Pause"));
    EXPECT_FALSE(input.GetButtonUp("Pause"));

    EXPECT_FALSE(input.GetButton("Use"));
    EXPECT_FALSE(input.GetButtonDown("Use")); // once a frame in the log
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.log.Contains("input button 'Use' is not defined"));
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("Use"));
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 2);
}

TEST_F(Input, WithoutSettingsEveryButtonIsUndefined) {
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("Use"));
    EXPECT_TRUE(world.log.Contains("input button 'Use' is not defined"));
}

} // namespace
