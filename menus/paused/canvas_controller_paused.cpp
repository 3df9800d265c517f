/*
 * Shows or hides one page of the pause menu by comparing its own name with the controller's
 * current page. The test runs each frame, so whoever pauses or changes the page need not tell the
 * pages.
 */
#include "menus/paused/canvas_controller_paused.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "menus/paused/menu_controller_paused.h"
#include "menus/shared/game_manager.h"

void CanvasController_Paused::Describe(engine::TypeBuilder<CanvasController_Paused>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("myIndex", &CanvasController_Paused::myIndex);
    t.Private("pauseControl", &CanvasController_Paused::pauseControl);
    t.Private("myCanvas", &CanvasController_Paused::myCanvas);
}

void CanvasController_Paused::OnBegin() {
    // OnFrame uses both handles unchecked, so the canvas must sit on this object and the
    // controller on the tagged manager.
    myCanvas = object().Get<engine::Canvas>();
    pauseControl = FindOnGameManager<MenuController_Paused>(world());
}

void CanvasController_Paused::OnFrame() {
    myCanvas->SetEnabled(pauseControl->isPaused && pauseControl->canvasIndex == myIndex);
}
