/*
 * Forwards pointer events to Press, Drag and Release. Press fixes the centre that Drag measures
 * from, so it has to come first; Release ends the gesture and notifies the listeners.
 */
#include "arena/ui/base/joystick_component_ctrl.h"

#include "engine/core/world.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"

void JoystickComponentCtrl::Describe(engine::TypeBuilder<JoystickComponentCtrl>& t) {
    t.Extends<JoystickCtrl>();
    t.Field("Container", &JoystickComponentCtrl::Container);
    t.Private("_joystickCenter", &JoystickComponentCtrl::_joystickCenter);
    t.Private("_containerDefaultPosition", &JoystickComponentCtrl::_containerDefaultPosition);
    t.Field("OnTap", &JoystickComponentCtrl::OnTap);
}

void JoystickComponentCtrl::OnBegin() {
    // Read before any press, since Press moves the container and Release needs the resting place.
    _containerDefaultPosition = Container->position();
}

void JoystickComponentCtrl::OnPointerDrag(const engine::PointerEvent& event) {
    Drag(event.position);
}

void JoystickComponentCtrl::OnPointerDown(const engine::PointerEvent& event) {
    Press(event.position);
}

void JoystickComponentCtrl::OnPointerUp(const engine::PointerEvent&) {
    Release();
}

void JoystickComponentCtrl::Press(engine::Vector2 position) {
    Container->SetPosition({position.x, position.y, 0.0f});
    handle->SetAnchoredPosition(engine::Vector2::Zero());
    _joystickCenter = position;
}

void JoystickComponentCtrl::Drag(engine::Vector2 position) {
    const float radius = background->width() / 2.0f;
    // With a background 200 wide the radius is 100: a drag of 50 to the right gives (0.5, 0), one
    // of 300 gives (1, 0).
    const engine::Vector2 d = StickOutput(position - _joystickCenter, radius);
    inputVector = d;
    handle->SetAnchoredPosition(d * radius * handleLimit);
}

void JoystickComponentCtrl::Release() {
    Container->SetPosition(_containerDefaultPosition);
    handle->SetAnchoredPosition(engine::Vector2::Zero());
    inputVector = engine::Vector2::Zero();
    // Raised after the output is zeroed, so listeners read a centred stick; a release after a drag
    // raises it too.
    OnTap.Raise(world());
}
