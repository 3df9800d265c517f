/*
 * Holds cubes still until they are launched towards the main camera. OnBegin makes the body
 * kinematic, ShootCube releases and pushes it, and the controller passes one velocity on to the
 * cubes found in its children.
 */
#include "triggerbox/gallery/cube_shoot.h"

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"

namespace Quillon::Demo {

void CubeShoot::Describe(engine::TypeBuilder<CubeShoot>& t) {
    t.Extends<engine::Behaviour>();
    t.Method("ShootCube", &CubeShoot::ShootCube);
}

void CubeShoot::OnBegin() {
    if (auto* body = Get<engine::RigidBody>()) {
        body->SetKinematic(true);
    }
}

void CubeShoot::ShootCube(float velocity) {
    auto* body = Get<engine::RigidBody>();
    const engine::Camera* camera = engine::Camera::Main(world());
    if (body == nullptr || camera == nullptr) {
        world().log.Warning("CubeShoot on '" + object().Path() +
                            "' needs a rigid body and a main camera to launch");
        return;
    }
    // Must come before the push, since forces do not move a kinematic body.
    body->SetKinematic(false);
    const engine::Vector3 toCamera = camera->transform().position() - transform().position();
    // The offset is not normalised, so distance scales the push: a camera 10 units away and a
    // velocity of 2 give an impulse of 20.
    body->ApplyForce(toCamera * velocity, engine::ForceKind::Impulse);
}

void CubeShootController::Describe(engine::TypeBuilder<CubeShootController>& t) {
    t.Extends<engine::Behaviour>();
    t.Method("ShootCubes", &CubeShootController::ShootCubes);
}

void CubeShootController::ShootCubes(float velocity) {
    for (CubeShoot* cube : object().GetAllInChildren<CubeShoot>()) {
        cube->ShootCube(velocity);
    }
}

} // namespace Quillon::Demo
