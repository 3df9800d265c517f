/*
 * Each frame, once animation is done, this turns drag input into yaw and pitch, settles on one
 * camera mode, and places the camera for it. The yaw and pitch are shared by the modes, so a
 * change of mode carries on from the angles left by the last one. Zones and the lock target are
 * stored as references from outside or by key press, and ResolveMode reads them before the switch
 * uses them. Every mode except first person goes through Place, which smooths the movement and
 * then keeps walls from hiding the player.
 */
#include "platformer/camera/player_camera.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "platformer/camera/camera_pull_in.h"
#include "platformer/camera/camera_zone.h"
#include "platformer/camera/lock_on.h"
#include "platformer/enemy/walker_enemy.h"
#include "platformer/input/touch_look_pad.h"
#include "platformer/libs/tags.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kTurnButton = 1;      // the right mouse button
constexpr float kLockOnLoss = 1.5f; // share of the range past which a lock lets go
constexpr float kLockOnRise = 1.0f; // units the camera rises above its usual height locked on
constexpr float kLookAtRise = 0.5f; // units above the pair's midpoint that a lock looks at

// Heading in degrees measured from +z towards +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The
// height of the direction is ignored.
float YawOf(engine::Vector3 direction) {
    return std::atan2(direction.x, direction.z) / engine::kDeg2Rad;
}

} // namespace

void PlayerCamera::Describe(engine::TypeBuilder<PlayerCamera>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("target", &PlayerCamera::target);
    t.Field("targetModel", &PlayerCamera::targetModel);
    t.Field("lookPad", &PlayerCamera::lookPad);
    t.Field("distance", &PlayerCamera::distance);
    t.Field("height", &PlayerCamera::height);
    t.Field("pitch", &PlayerCamera::pitch);
    t.Field("minPitch", &PlayerCamera::minPitch);
    t.Field("maxPitch", &PlayerCamera::maxPitch);
    t.Field("smoothTime", &PlayerCamera::smoothTime);
    t.Field("turnPerPixel", &PlayerCamera::turnPerPixel);
    t.Field("eyeHeight", &PlayerCamera::eyeHeight);
    t.Field("wallMargin", &PlayerCamera::wallMargin);
    t.Field("lockOnRange", &PlayerCamera::lockOnRange);
    t.Private("_mode", &PlayerCamera::_mode);
    t.Private("_yaw", &PlayerCamera::_yaw);
    t.Private("_pitch", &PlayerCamera::_pitch);
    t.Private("_velocity", &PlayerCamera::_velocity);
    t.Private("_firstPerson", &PlayerCamera::_firstPerson);
    t.Private("_placed", &PlayerCamera::_placed);
    t.Private("_modelHidden", &PlayerCamera::_modelHidden);
    t.Private("_zone", &PlayerCamera::_zone);
    t.Private("_lockTarget", &PlayerCamera::_lockTarget);
    t.Private("_warnedNoTarget", &PlayerCamera::_warnedNoTarget);
}

void PlayerCamera::OnBegin() {
    // The working pitch is a copy, so dragging leaves the configured starting value alone. Taking
    // the yaw from the target starts the camera behind its back.
    _pitch = pitch;
    if (target != nullptr) {
        _yaw = target->angles().y;
    }
}

void PlayerCamera::EnterZone(CameraZone& zone) {
    _zone = &zone;
}

void PlayerCamera::LeaveZone(const CameraZone& zone) {
    // Only the current zone may clear the reference. With overlapping zones, entering A, then B,
    // then leaving A must keep B in charge.
    if (_zone.Get() == &zone) {
        _zone = nullptr;
    }
}

void PlayerCamera::ToggleLockOn() {
    if (_lockTarget != nullptr) {
        _lockTarget = nullptr;
        return;
    }
    // ChooseLockTarget tests what this camera sees, so without a camera component or a target
    // there is nothing to choose from and no lock is made.
    const engine::Camera* camera = object().Get<engine::Camera>();
    if (camera == nullptr || target == nullptr) {
        return;
    }
    std::vector<engine::SceneObject*> enemies;
    for (engine::SceneObject* enemy : world().FindAllByTag(kEnemyTag)) {
        const WalkerEnemy* walker = enemy->Get<WalkerEnemy>();
        // An enemy without a WalkerEnemy still counts, as it has no defeated flag to check. A
        // stomped walker stays in the scene for a short while, so it has to be left out here.
        if (enemy->activeInTree() && (walker == nullptr || !walker->defeated)) {
            enemies.push_back(enemy);
        }
    }
    engine::SceneObject* chosen =
        ChooseLockTarget(*camera, target->position(), lockOnRange, enemies);
    _lockTarget = chosen != nullptr ? &chosen->transform() : nullptr;
}

bool PlayerCamera::LockTargetValid() const {
    if (_lockTarget == nullptr || !_lockTarget->object().activeInTree()) {
        return false;
    }
    const WalkerEnemy* walker = _lockTarget->object().Get<WalkerEnemy>();
    return (walker == nullptr || !walker->defeated) &&
           engine::Distance(_lockTarget->position(), target->position()) <=
               lockOnRange * kLockOnLoss;
}

// Adds the mouse and look pad drags together and reports through `turning` whether either is in
// use, even if nothing moved this frame.
engine::Vector2 PlayerCamera::TurnInput(bool& turning) {
    engine::InputSystem& input = engine::InputSystem::Of(world());
    engine::Vector2 drag;
    turning = false;
    if (input.MouseHeld(kTurnButton)) {
        turning = true;
        for (const engine::PointerState& pointer : input.pointers()) {
            if (pointer.id == engine::kMousePointer) {
                drag += pointer.delta;
            }
        }
    }
    if (lookPad != nullptr) {
        turning = turning || lookPad->dragging();
        // Taking the drag empties the pad, so this must run once per frame; a second call in the
        // same frame would get nothing.
        drag += lookPad->TakeDrag();
    }
    return drag;
}

// The order of the tests is the priority: first person, then zone, then lock, then free camera. A
// lock hidden by a higher mode is kept and returns when that mode ends, unless it became invalid
// meanwhile, as that is checked first in every mode.
void PlayerCamera::ResolveMode(bool turning) {
    if (!LockTargetValid()) {
        _lockTarget = nullptr;
    }
    if (_firstPerson) {
        _mode = CameraMode::FirstPerson;
    } else if (_zone != nullptr) {
        _mode = CameraMode::SideScroll;
    } else if (_lockTarget != nullptr) {
        _mode = CameraMode::LockOn;
    } else {
        _mode = turning ? CameraMode::Orbit : CameraMode::Follow;
    }
}

void PlayerCamera::OnAfterAnimation() {
    if (target == nullptr) {
        // The flag limits the error to one log entry instead of one per frame.
        if (!_warnedNoTarget) {
            _warnedNoTarget = true;
            world().log.Error("PlayerCamera on '" + object().Path() +
                              "': no target to follow; the camera stays where it is");
        }
        return;
    }
    engine::InputSystem& input = engine::InputSystem::Of(world());
    if (input.KeyPressed(engine::Key::V)) {
        _firstPerson = !_firstPerson;
    }
    // Handled before ResolveMode, so a lock taken or dropped now already decides this frame's
    // mode.
    if (input.KeyPressed(engine::Key::Tab)) {
        ToggleLockOn();
    }
    bool turning = false;
    const engine::Vector2 drag = TurnInput(turning);
    // At the default 0.3 degrees per unit, a drag of (100, 50) adds 30 to the yaw and takes 15
    // from the pitch, so 18 becomes 3. The clamp keeps the camera from swinging over the top.
    _yaw += drag.x * turnPerPixel;
    _pitch = std::clamp(_pitch - drag.y * turnPerPixel, minPitch, maxPitch);
    // Must come before the switch: it guarantees that _zone is set in SideScroll and _lockTarget
    // is set in LockOn, which those cases dereference unchecked.
    ResolveMode(turning);
    const bool hideModel = _mode == CameraMode::FirstPerson;
    // Renderers are touched only when the state flips, not every frame.
    if (hideModel != _modelHidden) {
        _modelHidden = hideModel;
        ShowTargetModel(!hideModel);
    }

    const float dt = world().clock.frameTime();
    const engine::Vector3 player = target->position();
    const engine::Vector3 pivot = player + engine::Vector3(0.0f, height, 0.0f);
    switch (_mode) {
    case CameraMode::FirstPerson:
        transform().SetPlacement(player + engine::Vector3(0.0f, eyeHeight, 0.0f),
                                 engine::Quaternion::Euler(_pitch, _yaw, 0.0f));
        // First person moves the camera without smoothing, so the old velocity is dropped;
        // otherwise it would push the camera when smoothing resumes.
        _velocity = {};
        break;
    case CameraMode::SideScroll:
        Place(player + _zone->viewOffset, pivot,
              engine::Quaternion::LookRotation(_zone->viewOffset * -1.0f), dt);
        break;
    case CameraMode::LockOn: {
        const engine::Vector3 enemy = _lockTarget->position();
        engine::Vector3 away = player - enemy;
        away.y = 0.0f;
        // Straight above or below the enemy there is no level direction to normalize, so the
        // player's forward stands in.
        away = engine::SqrMagnitude(away) > 0.0f ? engine::Normalize(away) : target->forward();
        // Keeps the free camera's yaw facing the enemy, so the view doesn't swing round when the
        // lock ends. With the player at the origin and the enemy at (0, 0, 10), away is (0, 0, -1)
        // and the yaw is 0.
        _yaw = YawOf(away * -1.0f);
        const engine::Vector3 goal =
            pivot + away * distance + engine::Vector3(0.0f, kLockOnRise, 0.0f);
        const engine::Vector3 between =
            (player + enemy) * 0.5f + engine::Vector3(0.0f, kLookAtRise, 0.0f);
        Place(goal, pivot, engine::Quaternion::LookRotation(between - goal), dt);
        break;
    }
    // Both modes place the camera alike; they differ only in what mode() reports. With yaw and
    // pitch at 0 and the default distance, the camera sits 6.5 units from the pivot along -z.
    case CameraMode::Follow:
    case CameraMode::Orbit: {
        const engine::Quaternion turn = engine::Quaternion::Euler(_pitch, _yaw, 0.0f);
        Place(pivot + turn * engine::Vector3(0.0f, 0.0f, -distance), pivot, turn, dt);
        break;
    }
    }
}

// The rotation is the rig's own, not a look back at the pivot from the lagging position,
// so the view turns only when the rig turns and walking sideways walks straight.
void PlayerCamera::Place(engine::Vector3 goal, engine::Vector3 pivot, engine::Quaternion rotation,
                         float dt) {
    engine::Vector3 at = goal;
    // The first placement jumps straight to the goal, so the camera doesn't glide in from wherever
    // it stood in the scene.
    if (_placed) {
        at = engine::DampTowards(transform().position(), goal, _velocity, smoothTime,
                                 std::numeric_limits<float>::infinity(), dt);
    }
    _placed = true;
    // Pulled in after smoothing, so a wall never hides the player even for a frame.
    at = PullIn(world(), pivot, at, wallMargin, &target->object());
    // The next frame smooths from this pulled-in position, so the camera eases back out once the
    // wall is gone.
    transform().SetPlacement(at, rotation);
}

void PlayerCamera::ShowTargetModel(bool shown) {
    if (targetModel == nullptr) {
        return;
    }
    for (engine::Renderer* renderer :
         targetModel->object().GetAllInChildren<engine::Renderer>(true)) {
        renderer->SetEnabled(shown);
    }
}
