/*
 * Gives a main-menu button its feedback and its click actions. OnBegin finds the label and the
 * menu's state, which the later handlers rely on; the pointer handlers then switch the label
 * between its regular and highlighted looks and play sounds. The actions are reached by the names
 * given in Describe and act on the scene manager, the application or the current page name.
 */
#include "menus/main/button_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "menus/main/canvas_controller.h"
#include "menus/main/menu_controller.h"
#include "menus/shared/button_feedback.h"
#include "menus/shared/game_manager.h"
#include "menus/shared/menu_pages.h"

void ButtonController::Describe(engine::TypeBuilder<ButtonController>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("modifyFontSize", &ButtonController::modifyFontSize);
    t.Field("startingFontSize", &ButtonController::startingFontSize);
    t.Field("highlightedFontSize", &ButtonController::highlightedFontSize);
    t.Field("playHoverSound", &ButtonController::playHoverSound);
    t.Field("hoverSound", &ButtonController::hoverSound);
    t.Field("playClickSound", &ButtonController::playClickSound);
    t.Field("clickSound", &ButtonController::clickSound);
    t.Field("modifyFontColor", &ButtonController::modifyFontColor);
    t.Field("regularColor", &ButtonController::regularColor);
    t.Field("highlightedColor", &ButtonController::highlightedColor);
    t.Private("menuControl", &ButtonController::menuControl);
    t.Private("textForButton", &ButtonController::textForButton);
    // SceneButtonList writes its bindings with this same constant, so the two cannot drift apart.
    t.Method(kLoadSceneAction, &ButtonController::LoadScene);
    t.Method("Quit", &ButtonController::Quit);
    t.Method("LoadWebsite", &ButtonController::LoadWebsite);
    t.Method("LoadCanvas", &ButtonController::LoadCanvas);
}

void ButtonController::OnBegin() {
    textForButton = FindButtonLabel(object());
    // The configured size and colour replace what the label had in the scene, so it starts out in
    // the same look that OnPointerLeave returns it to.
    if (modifyFontSize) {
        SetLabelSize(textForButton, startingFontSize);
    }
    if (modifyFontColor) {
        SetLabelColor(textForButton, regularColor);
    }
    // LoadCanvas reads this without a null test, so it must have been found by the time a page
    // button is clicked.
    menuControl = FindOnGameManager<MenuController>(world());
}

// Size, colour and sound have separate switches; one that is off leaves that property of the
// label, or the audio source, alone.
void ButtonController::OnPointerEnter(const engine::PointerEvent&) {
    if (playHoverSound) {
        PlayThrough(object().Get<engine::AudioSource>(), hoverSound);
    }
    if (modifyFontSize) {
        SetLabelSize(textForButton, highlightedFontSize);
    }
    if (modifyFontColor) {
        SetLabelColor(textForButton, highlightedColor);
    }
}

// Goes back to the configured values, not to ones saved on entry, so repeated enters or leaves
// cannot leave a wrong look behind.
void ButtonController::OnPointerLeave(const engine::PointerEvent&) {
    if (modifyFontSize) {
        SetLabelSize(textForButton, startingFontSize);
    }
    if (modifyFontColor) {
        SetLabelColor(textForButton, regularColor);
    }
}

// The sound belongs to the pointer going down, not to the click action, so it plays whatever
// action is bound.
void ButtonController::OnPointerDown(const engine::PointerEvent&) {
    if (playClickSound) {
        PlayThrough(object().Get<engine::AudioSource>(), clickSound);
    }
}

// A game left from the pause menu runs slowed; the next scene starts at normal speed.
void ButtonController::LoadScene(std::string SceneToLoad) {
    world().clock.SetTimeScale(1.0f);
    engine::SceneManager::Of(world()).Load(SceneToLoad);
}

void ButtonController::Quit() {
    world().application.Quit();
}

void ButtonController::LoadWebsite(std::string URLToOpen) {
    world().application.OpenWebAddress(URLToOpen);
}

void ButtonController::LoadCanvas(std::string canvasIndex) {
    // A name that IsMenuPage turns down leaves the current page in place. An accepted one is
    // merely stored here: each CanvasController compares it with its own name on its next frame
    // and switches its canvas.
    if (IsMenuPage<CanvasController>(world(), canvasIndex, menuControl->canvasIndex)) {
        menuControl->canvasIndex = canvasIndex;
    }
}
