#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class UiRect;
}

// The base of an on-screen stick: its parts and its output vector. Its pointer handlers do
// nothing here; JoystickComponentCtrl gives them their behaviour.
class JoystickCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<JoystickCtrl>& t);

    engine::Ref<engine::UiRect> background;
    engine::Ref<engine::UiRect> handle;
    float handleLimit = 1.0f;
    engine::Vector2 inputVector;

    float Horizontal() const { return inputVector.x; }
    float Vertical() const { return inputVector.y; }
    engine::Vector2 Direction() const { return inputVector; }

    // The output for a pointer offset d from the press point on a stick of this radius:
    // linear up to the rim, clamped to length 1 beyond it.
    static engine::Vector2 StickOutput(engine::Vector2 d, float radius);
};
