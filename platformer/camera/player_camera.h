#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "platformer/camera/camera_mode.h"

class CameraZone;
class TouchLookPad;

// The camera rig of the 3D levels, on the camera's own object. It follows the player from
// behind and above, smoothed and pulled in front of walls; the right mouse button or a drag
// on the look pad orbits it; V switches to first person and back; inside a camera zone it
// looks side-on; Tab locks on to the nearest enemy in view and frames both.
class PlayerCamera : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PlayerCamera>& t);

    engine::Ref<engine::Transform> target;      // the player
    engine::Ref<engine::Transform> targetModel; // hidden in first person
    engine::Ref<TouchLookPad> lookPad;
    float distance = 6.5f;     // units behind the pivot
    float height = 1.3f;       // units of the pivot above the target
    float pitch = 18.0f;       // degrees down at the start
    float minPitch = -20.0f;   // degrees
    float maxPitch = 70.0f;    // degrees
    float smoothTime = 0.12f;  // seconds
    float turnPerPixel = 0.3f; // degrees per screen unit of drag
    float eyeHeight = 0.7f;    // units above the target in first person
    float wallMargin = 0.3f;   // units kept in front of what would hide the player
    float lockOnRange = 15.0f; // units

    CameraMode mode() const { return _mode; }
    engine::Transform* lockTarget() const { return _lockTarget.Get(); }

    void EnterZone(CameraZone& zone);
    void LeaveZone(const CameraZone& zone);
    // Locks on to the nearest enemy in view, or lets go when locked on.
    void ToggleLockOn();

    void OnBegin() override;
    void OnAfterAnimation() override;

private:
    engine::Vector2 TurnInput(bool& turning);
    void ResolveMode(bool turning);
    bool LockTargetValid() const;
    void ShowTargetModel(bool shown);
    void Place(engine::Vector3 goal, engine::Vector3 pivot, engine::Quaternion rotation, float dt);

    CameraMode _mode = CameraMode::Follow;
    float _yaw = 0.0f;
    float _pitch = 0.0f;
    engine::Vector3 _velocity;
    bool _firstPerson = false;
    bool _placed = false;
    bool _modelHidden = false;
    engine::Ref<CameraZone> _zone;
    engine::Ref<engine::Transform> _lockTarget;
    bool _warnedNoTarget = false;
};
