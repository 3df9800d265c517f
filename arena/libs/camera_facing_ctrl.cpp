#include "arena/libs/camera_facing_ctrl.h"

#include "arena/scene/camera_controller1.h"
#include "engine/core/world.h"

void CameraFacingCtrl::Describe(engine::TypeBuilder<CameraFacingCtrl>& t) {
    t.Extends<engine::Behaviour>();
}

void CameraFacingCtrl::LateUpdate() {
    const engine::Quaternion r =
        CameraController1::instance(world())->mainCamera->transform().rotation();
    transform().LookAt(transform().position() + r * engine::Vector3::Forward(),
                       r * engine::Vector3::Up());
}
