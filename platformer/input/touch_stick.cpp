/*
 * Turns a finger's offset from where it pressed into an output vector, and moves the base and
 * handle to match.
 */
#include "platformer/input/touch_stick.h"

#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>

void TouchStick::Describe(engine::TypeBuilder<TouchStick>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("base", &TouchStick::base);
    t.Field("handle", &TouchStick::handle);
    t.Field("radius", &TouchStick::radius);
    t.Field("output", &TouchStick::output);
    t.Private("_center", &TouchStick::_center);
    t.Private("_restPosition", &TouchStick::_restPosition);
}

void TouchStick::OnBegin() {
    // Remembered because each press moves the base.
    _restPosition = base->position();
}

void TouchStick::OnPointerDown(const engine::PointerEvent& event) {
    _center = event.position;
    base->SetPosition({event.position.x, event.position.y, 0.0f});
    handle->SetAnchoredPosition(engine::Vector2::Zero());
}

void TouchStick::OnPointerDrag(const engine::PointerEvent& event) {
    const engine::Vector2 offset = event.position - _center;
    // At least 1, so a zero or negative radius can't cause a division by zero.
    const float reach = std::max(radius, 1.0f);
    // With radius 60, an offset of (30, 0) gives (0.5, 0), and (120, 0) is held at (1, 0), which
    // also stops the handle at the rim.
    output = engine::Magnitude(offset) > reach ? engine::Normalize(offset) : offset / reach;
    handle->SetAnchoredPosition(output * reach);
}

void TouchStick::OnPointerUp(const engine::PointerEvent&) {
    base->SetPosition(_restPosition);
    handle->SetAnchoredPosition(engine::Vector2::Zero());
    output = engine::Vector2::Zero();
}
