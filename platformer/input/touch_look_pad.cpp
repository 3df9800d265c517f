/*
 * Sums pointer movement between events until the camera takes it, so several drags in one frame
 * all count.
 */
#include "platformer/input/touch_look_pad.h"

#include "engine/core/scene_object.h"
#include "engine/ui/pointer_event.h"

void TouchLookPad::Describe(engine::TypeBuilder<TouchLookPad>& t) {
    t.Extends<engine::Behaviour>();
    t.Private("_dragging", &TouchLookPad::_dragging);
    t.Private("_last", &TouchLookPad::_last);
    t.Private("_gathered", &TouchLookPad::_gathered);
}

engine::Vector2 TouchLookPad::TakeDrag() {
    const engine::Vector2 drag = _gathered;
    _gathered = engine::Vector2::Zero();
    return drag;
}

void TouchLookPad::OnPointerDown(const engine::PointerEvent& event) {
    _dragging = true;
    // Starting from the new press keeps the jump from the last finger position out of the sum.
    _last = event.position;
}

void TouchLookPad::OnPointerDrag(const engine::PointerEvent& event) {
    _gathered += event.position - _last;
    _last = event.position;
}

void TouchLookPad::OnPointerUp(const engine::PointerEvent&) {
    // The gathered drag stays, so movement just before the release still reaches the camera.
    _dragging = false;
}
