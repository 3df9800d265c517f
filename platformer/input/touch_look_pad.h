#pragma once

#include "engine/core/behaviour.h"

// A screen area that turns drags into camera turns: it gathers the drag since the camera
// last took it.
class TouchLookPad : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TouchLookPad>& t);

    bool dragging() const { return _dragging; }
    // The drag gathered since the last call, in screen units.
    engine::Vector2 TakeDrag();

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    bool _dragging = false;
    engine::Vector2 _last;
    engine::Vector2 _gathered;
};
