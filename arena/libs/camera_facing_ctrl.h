#pragma once

#include "engine/core/behaviour.h"

// Keeps its object turned like the arena's main camera, so that it faces the screen.
class CameraFacingCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CameraFacingCtrl>& t);

    void OnAfterAnimation() override;
};
