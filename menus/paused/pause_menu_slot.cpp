/*
 * Creates the level's pause menu from a template and passes the level's own settings to its
 * controller. This must happen before the controller's OnBegin, which already reads menuType and
 * the pause camera.
 */
#include "menus/paused/pause_menu_slot.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

void PauseMenuSlot::Describe(engine::TypeBuilder<PauseMenuSlot>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("menu", &PauseMenuSlot::menu);
    t.Field("menuType", &PauseMenuSlot::menuType);
    t.Field("player", &PauseMenuSlot::player);
    t.Field("pauseCamera", &PauseMenuSlot::pauseCamera);
}

// The copy's controller starts later, at its first frame, so it sees these fields set.
void PauseMenuSlot::OnCreate() {
    engine::SceneObject& copy = world().Instantiate(*menu, &transform());
    // Going through a Ref makes a template without a controller fail here with an error, not at a
    // later use.
    MenuController_Paused& controller =
        *engine::Ref<MenuController_Paused>(copy.GetInChildren<MenuController_Paused>(true));
    controller.menuType = menuType;
    controller.playerFor3D = player;
    controller.pauseCamFor3D = pauseCamera;
}
