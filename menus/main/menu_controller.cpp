/*
 * Holds the current page name, which main-menu buttons change and page canvases poll.
 */
#include "menus/main/menu_controller.h"

void MenuController::Describe(engine::TypeBuilder<MenuController>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("canvasIndex", &MenuController::canvasIndex);
    t.Field("startingCanvasIndex", &MenuController::startingCanvasIndex);
}

void MenuController::OnBegin() {
    // Replaces any canvasIndex set in the scene file.
    canvasIndex = startingCanvasIndex;
}
