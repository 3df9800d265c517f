/*
 * Keeps a canvas in the opposite state to the pause: visible while isPaused is false, hidden while
 * it is true. It reads the flag each frame, so both pausing and resuming reach it without a call.
 */
#include "menus/paused/pause_button_canvas.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "menus/paused/menu_controller_paused.h"
#include "menus/shared/game_manager.h"

void PauseButtonCanvas::Describe(engine::TypeBuilder<PauseButtonCanvas>& t) {
    t.Extends<engine::Behaviour>();
    t.Private("pauseControl", &PauseButtonCanvas::pauseControl);
    t.Private("myCanvas", &PauseButtonCanvas::myCanvas);
}

void PauseButtonCanvas::OnBegin() {
    myCanvas = object().Get<engine::Canvas>();
    pauseControl = FindOnGameManager<MenuController_Paused>(world());
}

void PauseButtonCanvas::OnFrame() {
    myCanvas->SetEnabled(!pauseControl->isPaused);
}
