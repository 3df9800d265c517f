#pragma once

#include "arena/libs/arena_instances.h"
#include "arena/libs/kept_turn.h"
#include "engine/core/behaviour.h"

class CameraController1;

// Keeps its object turned like the arena's main camera, so that it faces the screen.
class CameraFacingCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CameraFacingCtrl>& t);

    void OnAfterAnimation() override;

private:
    RememberedInstance<CameraController1> _cameraRig;
    engine::Quaternion _cameraRotation; // the one the kept turn followed
    KeptTurn _turn;
};
