#pragma once

#include "common/math.h"

namespace engine {
class InputSystem;
}
class TouchStick;
class TouchButton;

// What the player asks of the character this frame, from the keyboard and the touch controls.
struct MoveInput {
    engine::Vector2 move; // x right, y forward; length at most 1
    bool run = false;
    bool jumpHeld = false;
    bool jumpPressed = false;
    bool crouchHeld = false;
    bool crouchPressed = false;

    // Keys: WASD or arrows, Shift runs, Space jumps, C crouches. The touch controls may be
    // null; the stick overrides the keys while it is pushed.
    static MoveInput Read(engine::InputSystem& input, const TouchStick* stick,
                          const TouchButton* jump, const TouchButton* crouch);
};
