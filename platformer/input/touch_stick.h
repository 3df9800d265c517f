#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class UiRect;
}

// A floating on-screen stick: a press puts its base under the finger, a drag sets the output
// (length up to 1 at the rim), a release puts the base back and the output to zero.
class TouchStick : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TouchStick>& t);

    engine::Ref<engine::UiRect> base;
    engine::Ref<engine::UiRect> handle;
    float radius = 60.0f; // screen units from the centre to the rim
    engine::Vector2 output;

    void OnBegin() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    engine::Vector2 _center;
    engine::Vector3 _restPosition;
};
