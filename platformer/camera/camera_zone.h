#pragma once

#include "engine/core/behaviour.h"

class PlayerCamera;

// A trigger volume in which the player's camera looks at the player side-on from a fixed
// offset, for side-scrolling stretches.
class CameraZone : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CameraZone>& t);

    engine::Vector3 viewOffset{0.0f, 2.0f, -11.0f}; // world units from the player to the camera
    engine::Ref<PlayerCamera> rig;                  // empty: the rig on the main camera

    void OnOverlapEnter(engine::Collider& other) override;
    void OnOverlapLeave(engine::Collider& other) override;

private:
    PlayerCamera* FindRig();
    bool _warnedNoRig = false;
};
