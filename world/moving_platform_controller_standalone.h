#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

#include <string>

// On the player: while the character touches a platform, it hangs under a connector object
// that is a child of the platform, so the platform carries it. The connector's scale undoes the
// platform's, so the character keeps its shape. Five physics steps off every platform, the
// next frame takes the character out again and removes the connector.
class MovingPlatformController_Standalone : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MovingPlatformController_Standalone>& t);

    bool allowMovingPlatformSupport = true;
    std::string movingPlatformTag = "Platform";
    float noCollisionWithPlatformTimer = 0.0f; // physics steps since the last platform contact
    engine::Ref<engine::SceneObject> oldParent;
    engine::Ref<engine::SceneObject> emptyObject; // the connector
    engine::Ref<engine::SceneObject> emptyObjectParent;

    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnControllerHit(const engine::ControllerHit& hit) override;
    void OnContactStay(const engine::Contact& contact) override;
    void OnOverlapStay(engine::Collider& other) override;

private:
    void Touch(engine::SceneObject& other);
    void MovingPlatformParenting();
    void Release();
};
