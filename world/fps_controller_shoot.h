#pragma once

#include "engine/core/behaviour.h"

// Launches a physics cube from the main camera towards the point under the pointer at each
// press of the left mouse button.
class FPSControllerShoot : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<FPSControllerShoot>& t);

    static constexpr float kAimDepth = 10.0f; // units in front of the camera
    static constexpr int kLeftButton = 0;

    float velocity = 1000.0f; // force given to each cube

    void OnFrame() override;
};
