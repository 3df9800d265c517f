/*
 * Registers the stick's shared fields and scales a pointer offset into an output vector.
 */
#include "arena/ui/base/joystick_ctrl.h"

#include "engine/ui/ui_rect.h"

void JoystickCtrl::Describe(engine::TypeBuilder<JoystickCtrl>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("background", &JoystickCtrl::background);
    t.Field("handle", &JoystickCtrl::handle);
    t.Field("handleLimit", &JoystickCtrl::handleLimit);
    t.Field("inputVector", &JoystickCtrl::inputVector);
}

engine::Vector2 JoystickCtrl::StickOutput(engine::Vector2 d, float radius) {
    if (engine::Magnitude(d) > radius) {
        return engine::Normalize(d);
    }
    // The radius must be above zero: a zero offset on a zero radius reaches this division.
    return d / radius;
}
