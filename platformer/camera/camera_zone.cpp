/*
 * Tells a camera rig when the player enters or leaves this volume. Both callbacks ignore colliders
 * without the player tag, get the rig from FindRig and pass the zone itself, so the rig knows
 * which zone is meant.
 */
#include "platformer/camera/camera_zone.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "platformer/camera/player_camera.h"
#include "platformer/libs/tags.h"

void CameraZone::Describe(engine::TypeBuilder<CameraZone>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("viewOffset", &CameraZone::viewOffset);
    t.Field("rig", &CameraZone::rig);
    t.Private("_warnedNoRig", &CameraZone::_warnedNoRig);
}

// A rig set in the scene wins over the main camera's. One found on the main camera is kept for
// later calls; while none is found, each call searches again but the warning comes once. Callers
// must handle a null result.
PlayerCamera* CameraZone::FindRig() {
    if (rig == nullptr) {
        if (engine::Camera* main = engine::Camera::Main(world())) {
            rig = main->object().Get<PlayerCamera>();
        }
    }
    if (rig == nullptr && !_warnedNoRig) {
        _warnedNoRig = true;
        world().log.Warning("CameraZone on '" + object().Path() +
                            "': no PlayerCamera on the main camera to switch");
    }
    return rig.Get();
}

void CameraZone::OnOverlapEnter(engine::Collider& other) {
    if (!other.object().HasTag(kPlayerTag)) {
        return;
    }
    if (PlayerCamera* found = FindRig()) {
        found->EnterZone(*this);
    }
}

void CameraZone::OnOverlapLeave(engine::Collider& other) {
    if (!other.object().HasTag(kPlayerTag)) {
        return;
    }
    if (PlayerCamera* found = FindRig()) {
        found->LeaveZone(*this);
    }
}
