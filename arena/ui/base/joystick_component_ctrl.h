#pragma once

#include "arena/ui/base/joystick_ctrl.h"
#include "engine/core/event_list.h"

// A floating stick: a press moves its base under the finger, a drag sets the output, and a
// release puts the base back and invokes OnTap.
class JoystickComponentCtrl : public JoystickCtrl {
public:
    static void Describe(engine::TypeBuilder<JoystickComponentCtrl>& t);

    engine::Ref<engine::UiRect> Container;
    engine::EventList OnTap;

    void OnBegin() override;
    void OnPointerDrag(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    // The same steps for a screen position, without a pointer event.
    void Drag(engine::Vector2 position);
    void Press(engine::Vector2 position);
    void Release();

private:
    engine::Vector2 _joystickCenter;
    engine::Vector3 _containerDefaultPosition;
};
