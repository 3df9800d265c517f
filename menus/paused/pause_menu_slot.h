#pragma once

#include "engine/core/behaviour.h"
#include "menus/paused/menu_controller_paused.h"

namespace engine {
class Camera;
}

// Where a level's pause menu goes: at creation it puts a copy of the pause-menu template under
// its own object and hands it what only the level knows, so adding the pause menu to a level
// is this one object.
class PauseMenuSlot : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PauseMenuSlot>& t);

    engine::Ref<engine::SceneObject> menu; // a template with a MenuController_Paused
    MenuTypes menuType = MenuTypes::game3D;
    engine::Ref<engine::SceneObject> player; // 3D: switched off while paused
    engine::Ref<engine::Camera> pauseCamera; // 3D: shows the paused level

    void OnCreate() override;
};
