/*
 * Holds the pause state and applies it to the clock, the player, the pause camera and the cursor.
 * The pause button leads through Pause to CheckPause, which picks ApplyPaused or ApplyRunning from
 * isPaused. To resume, a caller clears isPaused and then calls CheckPause; clearing the flag alone
 * hides the pages but leaves time slowed.
 */
#include "menus/paused/menu_controller_paused.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

void MenuController_Paused::Describe(engine::TypeBuilder<MenuController_Paused>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("isPaused", &MenuController_Paused::isPaused);
    t.Field("buttonToTogglePause", &MenuController_Paused::buttonToTogglePause);
    t.Field("canvasIndex", &MenuController_Paused::canvasIndex);
    t.Field("startingIndex", &MenuController_Paused::startingIndex);
    t.Field("useCursorLock", &MenuController_Paused::useCursorLock);
    t.Field("playerFor3D", &MenuController_Paused::playerFor3D);
    t.Field("pauseCamFor3D", &MenuController_Paused::pauseCamFor3D);
    t.Field("menuType", &MenuController_Paused::menuType);
    t.Method("CheckPause", &MenuController_Paused::CheckPause);
    t.Method("Pause", &MenuController_Paused::Pause);
}

// A 2D game drops both 3D handles, while a 3D game needs pauseCamFor3D set before this runs,
// because the camera is switched off here without a check.
void MenuController_Paused::OnBegin() {
    if (menuType == MenuTypes::game2D) {
        pauseCamFor3D = nullptr;
        playerFor3D = nullptr;
    } else {
        pauseCamFor3D->SetEnabled(false);
    }
    canvasIndex = startingIndex;
}

void MenuController_Paused::OnFrame() {
    if (engine::InputSystem::Of(world()).ButtonPressed(buttonToTogglePause)) {
        Pause();
    }
}

void MenuController_Paused::Pause() {
    if (!isPaused) {
        isPaused = true;
        CheckPause();
    }
}

void MenuController_Paused::CheckPause() {
    if (isPaused) {
        ApplyPaused();
    } else {
        ApplyRunning();
    }
}

void MenuController_Paused::ApplyPaused() {
    // At this scale one second of game time takes 10,000 real seconds.
    world().clock.SetTimeScale(kPausedTimeScale);
    if (menuType == MenuTypes::game3D) {
        playerFor3D->SetActive(false);
        pauseCamFor3D->SetEnabled(true);
    }
    if (useCursorLock) {
        world().application.cursorLock = engine::CursorLock::None;
        world().application.cursorVisible = true;
    }
}

void MenuController_Paused::ApplyRunning() {
    world().clock.SetTimeScale(1.0f);
    // Going back to the first page here makes the next pause open there and not on the page the
    // player left.
    canvasIndex = startingIndex;
    if (menuType == MenuTypes::game3D) {
        pauseCamFor3D->SetEnabled(false);
        playerFor3D->SetActive(true);
    }
    if (useCursorLock) {
        world().application.cursorLock = engine::CursorLock::Locked;
        world().application.cursorVisible = false;
    }
}
