/*
 * Merges keyboard and touch controls into one MoveInput per call, keeping nothing between calls.
 */
#include "platformer/input/move_input.h"

#include "engine/input/input_system.h"
#include "platformer/input/touch_button.h"
#include "platformer/input/touch_stick.h"

namespace {

// Two keys for the same direction count once, and opposite directions held together cancel to 0.
float Axis(engine::InputSystem& input, engine::Key plus, engine::Key plusArrow, engine::Key minus,
           engine::Key minusArrow) {
    float axis = 0.0f;
    if (input.KeyHeld(plus) || input.KeyHeld(plusArrow)) {
        axis += 1.0f;
    }
    if (input.KeyHeld(minus) || input.KeyHeld(minusArrow)) {
        axis -= 1.0f;
    }
    return axis;
}

} // namespace

MoveInput MoveInput::Read(engine::InputSystem& input, const TouchStick* stick,
                          const TouchButton* jump, const TouchButton* crouch) {
    using engine::Key;
    MoveInput read;
    read.move = {Axis(input, Key::D, Key::ArrowRight, Key::A, Key::ArrowLeft),
                 Axis(input, Key::W, Key::ArrowUp, Key::S, Key::ArrowDown)};
    // A pushed stick replaces the keys instead of adding to them; a stick at rest leaves them in
    // force.
    if (stick != nullptr && engine::SqrMagnitude(stick->output) > 0.0f) {
        read.move = stick->output;
    }
    // Without this, W and D together would give (1, 1), about 1.41 long, and diagonal walking
    // would be faster. Shorter vectors stay as they are, so a half-pushed stick still gives half
    // input.
    if (engine::Magnitude(read.move) > 1.0f) {
        read.move = engine::Normalize(read.move);
    }
    read.run = input.KeyHeld(Key::LeftShift) || input.KeyHeld(Key::RightShift);
    read.jumpHeld = input.KeyHeld(Key::Space) || (jump != nullptr && jump->held);
    read.jumpPressed =
        input.KeyPressed(Key::Space) || (jump != nullptr && jump->pressedThisFrame());
    read.crouchHeld = input.KeyHeld(Key::C) || (crouch != nullptr && crouch->held);
    read.crouchPressed =
        input.KeyPressed(Key::C) || (crouch != nullptr && crouch->pressedThisFrame());
    return read;
}
