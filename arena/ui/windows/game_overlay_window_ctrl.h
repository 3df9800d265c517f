#pragma once

#include "arena/libs/arena_instances.h"
#include "arena/ui/base/closable_window_ctrl.h"

class JoystickComponentCtrl;
class SceneController;

// The battle's overlay window: every frame it turns the two sticks into moves and aims of
// the player's unit, and the attack stick's release into an attack.
class GameOverlayWindowCtrl : public ClosableWindowCtrl,
                              public PublishedInstance<GameOverlayWindowCtrl> {
public:
    static void Describe(engine::TypeBuilder<GameOverlayWindowCtrl>& t);
    // The open overlay: the most recently created one.
    static engine::Ref<GameOverlayWindowCtrl> instance(const engine::World& world);

    engine::Ref<JoystickComponentCtrl> NavigatorJoystickComponent;
    engine::Ref<JoystickComponentCtrl> AttackerJoystickComponent;

    void OnCreate() override;
    void OnFrame() override;

    void OnTapAttackerJoystickComponent();

private:
    RememberedInstance<SceneController> _scene;
};
