/*
 * Moves the camera rig along Z after its target once animation is done. OnCreate publishes the
 * rig, which lets SceneController find it and hand it the player's unit as target.
 */
#include "arena/scene/camera_controller1.h"

#include "arena/libs/arena_instances.h"
#include "engine/core/world.h"

#include <limits>

void CameraController1::Describe(engine::TypeBuilder<CameraController1>& t) {
    t.Extends<engine::Behaviour>();
    DescribeInstance(t);
    t.Field("mainCamera", &CameraController1::mainCamera);
    t.Field("target", &CameraController1::target);
    t.Field("smoothTime", &CameraController1::smoothTime);
    t.Field("distanceToTarget", &CameraController1::distanceToTarget);
    t.Private("_currentVelocity", &CameraController1::_currentVelocity);
    t.Private("_startXPos", &CameraController1::_startXPos);
    t.Private("_startYPos", &CameraController1::_startYPos);
}

engine::Ref<CameraController1> CameraController1::instance(const engine::World& world) {
    return ArenaInstances::Latest<CameraController1>(world);
}

void CameraController1::OnCreate() {
    ArenaInstances::Of(world()).Publish(*this);
    // X and Y are taken once here and written back with every move, so later changes to them from
    // elsewhere do not last while there is a target.
    const engine::Vector3 start = transform().position();
    _startXPos = start.x;
    _startYPos = start.y;
}

void CameraController1::OnAfterAnimation() {
    if (target == nullptr) {
        return;
    }
    // With the default distance of -10, a target at z = 5 gives the goal z = -5.
    const float goal = target->position().z + distanceToTarget;
    // The velocity is a member because the damping carries on from it in the next frame.
    const float z =
        engine::DampTowards(transform().position().z, goal, _currentVelocity, smoothTime,
                            std::numeric_limits<float>::infinity(), world().clock.frameTime());
    transform().SetPosition({_startXPos, _startYPos, z});
}
