/*
 * Shows or hides a page by polling: every frame the page's name is compared with the menu's
 * current one, so a page change needs no notice to the pages.
 */
#include "menus/main/canvas_controller.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "menus/main/menu_controller.h"
#include "menus/shared/game_manager.h"

void CanvasController::Describe(engine::TypeBuilder<CanvasController>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("myIndex", &CanvasController::myIndex);
    t.Private("menuControl", &CanvasController::menuControl);
    t.Private("thisCanvas", &CanvasController::thisCanvas);
}

void CanvasController::OnBegin() {
    menuControl = FindOnGameManager<MenuController>(world());
    thisCanvas = object().Get<engine::Canvas>();
    ShowIfCurrent();
}

void CanvasController::OnFrame() {
    ShowIfCurrent();
}

void CanvasController::ShowIfCurrent() {
    // The names must match exactly, case included; pages that share a name are shown together.
    thisCanvas->SetEnabled(myIndex == menuControl->canvasIndex);
}
