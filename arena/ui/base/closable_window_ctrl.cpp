/*
 * Takes a window from its "show" trigger to its removal: Close either fires "hide" or, with no
 * animator, goes straight to CloseEvent, which hands the window to the UIController for
 * destruction.
 */
#include "arena/ui/base/closable_window_ctrl.h"

#include "arena/ui/ui_controller.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"

void ClosableWindowCtrl::Describe(engine::TypeBuilder<ClosableWindowCtrl>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("WindowAnimator", &ClosableWindowCtrl::WindowAnimator);
    t.Method("Init", &ClosableWindowCtrl::Init);
    t.Method("Close", &ClosableWindowCtrl::Close);
    t.Method("Hide", &ClosableWindowCtrl::Hide);
    t.Method("Unhide", &ClosableWindowCtrl::Unhide);
    t.Method("CloseEvent", &ClosableWindowCtrl::CloseEvent);
}

void ClosableWindowCtrl::Init() {
    if (WindowAnimator != nullptr) {
        WindowAnimator->SetTrigger("show");
    }
}

void ClosableWindowCtrl::Close() {
    if (WindowAnimator != nullptr) {
        WindowAnimator->SetTrigger("hide");
        // Returning here leaves the removal to CloseEvent; falling through would remove the window
        // before its hide animation had played.
        return;
    }
    CloseEvent();
}

void ClosableWindowCtrl::CloseEvent() {
    UIController::instance(world())->CloseWindow(*this);
}

void ClosableWindowCtrl::Hide() {
    object().SetActive(false);
}

void ClosableWindowCtrl::Unhide() {
    object().SetActive(true);
}
