#pragma once

#include "engine/core/behaviour.h"

// An on-screen button that is held while a pointer presses it.
class TouchButton : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TouchButton>& t);

    bool held = false;

    // Pointer events come before the frame's OnFrame, so this holds for that whole pass.
    bool pressedThisFrame() const;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    int _pressedFrame = -1;
};
