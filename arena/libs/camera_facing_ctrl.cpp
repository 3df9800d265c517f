#include "arena/libs/camera_facing_ctrl.h"

#include "arena/scene/camera_controller1.h"
#include "engine/core/world.h"

void CameraFacingCtrl::Describe(engine::TypeBuilder<CameraFacingCtrl>& t) {
    t.Extends<engine::Behaviour>();
}

void CameraFacingCtrl::OnAfterAnimation() {
    // Looking at (position + R forward) with up R up gives exactly the camera's rotation R.
    transform().SetRotation(_cameraRig.Get(world())->mainCamera->transform().rotation());
}
