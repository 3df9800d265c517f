#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Animator;
class InputSystem;
} // namespace engine

// Sits on the showcase camera. Every frame after animation it writes the keys into every bear
// animator of its list, switches the worn items of Bear on and off, and orbits the camera
// around Target, the camera and its look point gliding after their goals at capped speeds.
class camera_bear : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<camera_bear>& t);

    engine::Ref<engine::Transform> Bear;
    engine::Ref<engine::Transform> Target;
    float zOffset = 0.0f;         // height of the look goal above Target
    float Distance = 4.5f;        // orbit radius
    float ZoomStep = 1.0f;        // units per second
    float MoveSpeed = 5.0f;       // units per second
    float Pitch = 30.0f;          // degrees above the target
    float yaw = 45.0f;            // degrees around the target; 0 on its +x side, 90 on +z
    float TargetMoveSpeed = 3.0f; // units per second
    float RotateSpeed = 60.0f;    // degrees per second
    std::vector<engine::Ref<engine::Animator>> animator;

    // The orbit position for the current Distance, Pitch and yaw around Target.
    engine::Vector3 GetPosition() const;

    void OnBegin() override;
    void OnAfterAnimation() override;

private:
    void DriveAnimators(const engine::InputSystem& input);
    // True when one of F1 to F4 toggled a worn item this frame.
    bool ToggleWornItem(const engine::InputSystem& input);
    void Orbit(const engine::InputSystem& input, float dt);
    void FollowGoals(float dt);

    engine::Vector3 TargetPos;
    engine::Vector3 LookPoint;
    bool hasGun = false;
};
