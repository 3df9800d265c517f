#include "arena/libs/camera_facing_ctrl.h"

#include "arena/scene/camera_controller1.h"
#include "engine/core/world.h"

void CameraFacingCtrl::Describe(engine::TypeBuilder<CameraFacingCtrl>& t) {
    t.Extends<engine::Behaviour>();
}

void CameraFacingCtrl::OnAfterAnimation() {
    const engine::Quaternion camera = _cameraRig.Get(world())->mainCamera->transform().rotation();
    // Mostly neither the camera nor the unit below turned since the last frame.
    if (engine::SameBits(camera, _cameraRotation) && _turn.Holds(transform())) {
        return;
    }
    // Looking at (position + R forward) with up R up gives exactly the camera's rotation R.
    transform().SetRotation(camera);
    _cameraRotation = camera;
    _turn.Keep(transform());
}
