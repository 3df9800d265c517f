/*
 * Follows input from SDL to the game: the key and button tables, the change of screen coordinates,
 * and the bridge that turns SDL events into input state. The Bridge fixture feeds hand-made events
 * to InputBridge with a fixed screen geometry. Each event is sent first, and a world frame must
 * then run before the input system is asked about it.
 */
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/platform/input_bridge.h"
#include "engine/platform/key_map.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

TEST(KeyMap, NamesLettersDigitsFunctionKeysAndTheRest) {
    // SDL places the scancode of 0 after that of 9, so the digits cannot be mapped by their
    // distance from 0. Keys the game has no name for, such as the keypad 5, give Key::None.
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Digit1},      {SDL_SCANCODE_9, Key::Digit9},
        {SDL_SCANCODE_0, Key::Digit0},      {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},       {SDL_SCANCODE_LEFT, Key::ArrowLeft},
        {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_KP_5, Key::None},     {SDL_SCANCODE_CAPSLOCK, Key::None},
    };
    for (const auto& [scancode, key] : cases) {
        EXPECT_EQ(engine::KeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
    }
    // SDL counts left, middle, right as 1, 2, 3, while the game uses 0 for left, 1 for right and 2
    // for middle. A plain subtraction would swap the last two. Other buttons give -1.
    EXPECT_EQ(engine::MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(engine::MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(engine::MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(engine::MouseButtonFromSdl(SDL_BUTTON_X1), -1);
}

TEST(ScreenPoint, FlipsToABottomLeftOriginAndScalesToPixels) {
    const engine::ScreenGeometry plain{1280, 720, 1280, 720};
    EXPECT_EQ(engine::ScreenPointOf(0, 0, plain), (engine::Vector2{0, 720}));
    // SDL measures y from the top, so 700 in a window 720 high is 20 from the bottom.
    EXPECT_EQ(engine::ScreenPointOf(100, 700, plain), (engine::Vector2{100, 20}));
    // A dense screen draws two pixels per window point.
    const engine::ScreenGeometry dense{640, 360, 1280, 720};
    // The flip uses the window height and the scale comes on top: x is 100 * 2 = 200 and y is (360
    // - 60) * 2 = 600.
    EXPECT_EQ(engine::ScreenPointOf(100, 60, dense), (engine::Vector2{200, 600}));
}

class Bridge : public ::testing::Test {
protected:
    // The world owns the input system, and input is a reference to it. The world must therefore
    // stay declared before input.
    Bridge() : input(world.AddSystem(std::make_unique<engine::InputSystem>(world))) {}

    void Send(const SDL_Event& event) { bridge.Handle(event, input, geometry); }
    void Frame() { world.Frame(1.0f / 60.0f); }

    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    engine::World world;
    engine::InputSystem& input;
    engine::InputBridge bridge;
    engine::ScreenGeometry geometry{1280, 720, 1280, 720};
};

TEST_F(Bridge, KeysReachTheGameOnceAndRepeatsAreIgnored) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_W;
    Send(down);
    Frame();
    EXPECT_TRUE(input.KeyPressed(Key::W));
    // The key is still down and SDL reports it again. Pressed holds for one frame only, so a
    // repeat must not raise it a second time, while held stays true.
    down.key.repeat = 1;
    Send(down);
    Frame();
    EXPECT_FALSE(input.KeyPressed(Key::W));
    EXPECT_TRUE(input.KeyHeld(Key::W));
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    // The event was copied from the repeated press, so the repeat mark has to be cleared.
    up.key.repeat = 0;
    Send(up);
    Frame();
    EXPECT_TRUE(input.KeyReleased(Key::W));
}

TEST_F(Bridge, MouseIsPointerZeroWithItsPositionFromTheBottomLeft) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 200;
    press.button.y = 100;
    Send(press);
    Frame();
    EXPECT_TRUE(input.MousePressed(0));
    EXPECT_EQ(input.pointerPosition(), (engine::Vector2{200, 620}));
    ASSERT_FALSE(input.pointers().empty());
    EXPECT_EQ(input.pointers()[0].id, engine::kMousePointer);
    EXPECT_TRUE(input.pointers()[0].held);

    // Mouse events SDL makes up from touches are left out: the touches come on their own.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEMOTION;
    synthetic.motion.which = SDL_TOUCH_MOUSEID;
    synthetic.motion.x = 5;
    synthetic.motion.y = 5;
    Send(synthetic);
    Frame();
    // Had the made-up event been used, the position would now be (5, 715).
    EXPECT_EQ(input.pointerPosition(), (engine::Vector2{200, 620}));
}

TEST_F(Bridge, FingersBecomePointersFromOneAndTheirIdsAreReused) {
    // SDL gives finger positions as fractions of the window, with y from the top. The first is at
    // 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180, the second at 960 and 540.
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    Send(Finger(SDL_FINGERDOWN, 91, 0.75f, 0.25f));
    Frame();
    // Collected by id, so the order of the pointers does not matter.
    std::map<int, engine::Vector2> seen;
    for (const auto& pointer : input.pointers()) {
        seen[pointer.id] = pointer.position;
    }
    ASSERT_EQ(seen.count(1), 1u);
    ASSERT_EQ(seen.count(2), 1u);
    EXPECT_EQ(seen[1], (engine::Vector2{320, 180}));
    EXPECT_EQ(seen[2], (engine::Vector2{960, 540}));

    // The first finger lifts; a new finger takes its free id while the second stays 2.
    Send(Finger(SDL_FINGERUP, 77, 0.25f, 0.75f));
    Frame();
    // Asking for a finger not seen before gives it the lowest free id, here the 1 that finger 77
    // left.
    EXPECT_EQ(bridge.PointerOf(500), 1);
    EXPECT_EQ(bridge.PointerOf(91), 2);
}

} // namespace
