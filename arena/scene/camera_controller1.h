#pragma once

#include "arena/libs/arena_instances.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

// The arena camera rig: keeps its X and Y and trails its target along Z with a smooth lag.
class CameraController1 : public engine::Behaviour, public PublishedInstance<CameraController1> {
public:
    static void Describe(engine::TypeBuilder<CameraController1>& t);
    // The arena camera: the most recently created one.
    static engine::Ref<CameraController1> instance(const engine::World& world);

    engine::Ref<engine::SceneObject> mainCamera;
    engine::Ref<engine::Transform> target;
    float smoothTime = 0.3f;
    float distanceToTarget = -10.0f;

    void OnCreate() override;
    void OnAfterAnimation() override;

private:
    float _currentVelocity = 0.0f;
    float _startXPos = 0.0f;
    float _startYPos = 0.0f;
};
