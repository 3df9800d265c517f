/*
 * Polls both sticks every frame and passes them on to the player's unit, which is read afresh from
 * the scene controller each time. The navigation stick chooses between Move and StopMove, the
 * attack stick between Aim and StopAim. Shots take a separate path, through
 * OnTapAttackerJoystickComponent.
 */
#include "arena/ui/windows/game_overlay_window_ctrl.h"

#include "arena/libs/arena_instances.h"
#include "arena/scene/scene_controller.h"
#include "arena/ui/base/joystick_component_ctrl.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/core/world.h"

namespace {

// Stick X drives world X and stick Y drives world Z.
engine::Vector3 GroundDirection(engine::Vector2 stick) {
    // Normalizing drops how far the stick is pushed: (0.3, 0) and (1, 0) both give (1, 0, 0), so
    // the unit walks at one speed.
    return engine::Normalize(engine::Vector3{stick.x, 0.0f, stick.y});
}

} // namespace

void GameOverlayWindowCtrl::Describe(engine::TypeBuilder<GameOverlayWindowCtrl>& t) {
    t.Extends<ClosableWindowCtrl>();
    DescribeInstance(t);
    t.Field("NavigatorJoystickComponent", &GameOverlayWindowCtrl::NavigatorJoystickComponent);
    t.Field("AttackerJoystickComponent", &GameOverlayWindowCtrl::AttackerJoystickComponent);
    t.Method("OnTapAttackerJoystickComponent",
             &GameOverlayWindowCtrl::OnTapAttackerJoystickComponent);
}

engine::Ref<GameOverlayWindowCtrl> GameOverlayWindowCtrl::instance(const engine::World& world) {
    return ArenaInstances::Latest<GameOverlayWindowCtrl>(world);
}

void GameOverlayWindowCtrl::OnCreate() {
    ArenaInstances::Of(world()).Publish(*this);
}

void GameOverlayWindowCtrl::OnFrame() {
    const engine::Ref<UnitItemBaseCtrl> player = _scene.Get(world())->player;
    if (player == nullptr) {
        return;
    }
    const engine::Vector2 n = NavigatorJoystickComponent->inputVector;
    if (n.x != 0.0f || n.y != 0.0f) {
        player->Move(GroundDirection(n));
    } else {
        // Called on each frame at rest; StopMove returns to idle only if the unit was moving, so
        // it does not cut off an attack state.
        player->StopMove();
    }
    // The aim comes after the move because Move points the aim along the walk; in the other order
    // walking would overwrite the attack stick's direction.
    const engine::Vector2 a = AttackerJoystickComponent->inputVector;
    if (a.x == 0.0f && a.y == 0.0f) {
        player->StopAim();
    } else {
        player->Aim(GroundDirection(a));
    }
}

void GameOverlayWindowCtrl::OnTapAttackerJoystickComponent() {
    const engine::Ref<UnitItemBaseCtrl> player = _scene.Get(world())->player;
    if (player != nullptr) {
        player->Attack();
    }
}
