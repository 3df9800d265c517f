/*
 * Waits for a left press, then builds a cube at the main camera's position, turns it to face the
 * aim point and applies one force to its body.
 */
#include "world/fps_controller_shoot.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

void FPSControllerShoot::Describe(engine::TypeBuilder<FPSControllerShoot>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("velocity", &FPSControllerShoot::velocity);
}

void FPSControllerShoot::OnFrame() {
    const engine::InputSystem& input = engine::InputSystem::Of(world());
    if (!input.MousePressed(kLeftButton)) {
        return;
    }
    // Checked before the cube is created, so a press without a main camera leaves only a log
    // entry.
    engine::Camera* camera = engine::Camera::Main(world());
    if (camera == nullptr) {
        world().log.Error("FPSControllerShoot on " + object().Path() +
                          ": no main camera to shoot from");
        return;
    }

    engine::SceneObject& cube = world().CreateObject("Cube");
    cube.Add<engine::BoxCollider>();
    cube.Add<engine::MeshRenderer>();
    cube.transform().SetPosition(camera->transform().position());
    engine::RigidBody& body = cube.Add<engine::RigidBody>();

    const engine::Vector2 pointer = input.pointerPosition();
    // The third value is depth: the pointer's pixel is projected to a world point 10 units in
    // front of the camera.
    const engine::Vector3 aim = camera->ScreenToWorld({pointer.x, pointer.y, kAimDepth});
    cube.transform().LookAt(aim, engine::Vector3::Up());

    // Normalised so that velocity alone sets the size of the force, however far away the aim point
    // is.
    const engine::Vector3 direction = engine::Normalize(aim - transform().position());
    body.ApplyLocalForce(direction * velocity, engine::ForceKind::Force);
}
