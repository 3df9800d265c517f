/*
 * Turns pointer events into a held flag and a press that lasts one frame.
 */
#include "platformer/input/touch_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

void TouchButton::Describe(engine::TypeBuilder<TouchButton>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("held", &TouchButton::held);
    t.Private("_pressedFrame", &TouchButton::_pressedFrame);
}

bool TouchButton::pressedThisFrame() const {
    return _pressedFrame == world().clock.frameCount();
}

void TouchButton::OnPointerDown(const engine::PointerEvent&) {
    held = true;
    // Storing the frame number means the press expires by itself, and a release within the same
    // frame doesn't lose it.
    _pressedFrame = world().clock.frameCount();
}

void TouchButton::OnPointerUp(const engine::PointerEvent&) {
    held = false;
}
