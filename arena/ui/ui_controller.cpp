/*
 * Opens a window by copying a template under WindowOverlay and calling Init on the copy, and
 * removes it through CloseWindow, which the window's own CloseEvent calls. On creation the
 * controller publishes itself, switches Design off and opens the loading window.
 */
#include "arena/ui/ui_controller.h"

#include "arena/libs/arena_instances.h"
#include "arena/libs/utils.h"
#include "arena/ui/base/closable_window_ctrl.h"
#include "engine/core/world.h"

void UIController::Describe(engine::TypeBuilder<UIController>& t) {
    t.Extends<engine::Behaviour>();
    DescribeInstance(t);
    t.Field("GameOverlayWindow", &UIController::GameOverlayWindow);
    t.Field("LoadingWindow", &UIController::LoadingWindow);
    t.Field("Design", &UIController::Design);
    t.Field("WindowOverlay", &UIController::WindowOverlay);
    t.Method("ShowLoadingWindow", &UIController::ShowLoadingWindow);
    t.Method("ShowGameOverlayWindow", &UIController::ShowGameOverlayWindow);
}

engine::Ref<UIController> UIController::instance(const engine::World& world) {
    return ArenaInstances::Latest<UIController>(world);
}

void UIController::OnCreate() {
    // Published before the first window is shown, because a closing window looks this controller
    // up through instance.
    ArenaInstances::Of(world()).Publish(*this);
    Design->SetActive(false);
    ShowWindow(LoadingWindow);
}

ClosableWindowCtrl& UIController::ShowWindow(const engine::Ref<engine::SceneObject>& original) {
    engine::SceneObject& copy = Utils::CreateInstance(original, WindowOverlay, true);
    // The template must carry a ClosableWindowCtrl or a class derived from it, since the component
    // is dereferenced at once.
    ClosableWindowCtrl& window = *engine::Ref<ClosableWindowCtrl>(copy.Get<ClosableWindowCtrl>());
    // Init is virtual, so a derived window starts its own work here, as LoadingWindowCtrl does
    // with its loading routine.
    window.Init();
    return window;
}

// The removal takes effect at the end of the frame, so a window may close itself from
// inside its own routine.
void UIController::CloseWindow(ClosableWindowCtrl& window) {
    world().Destroy(&window.object());
}

void UIController::ShowLoadingWindow() {
    ShowWindow(LoadingWindow);
}

void UIController::ShowGameOverlayWindow() {
    ShowWindow(GameOverlayWindow);
}
