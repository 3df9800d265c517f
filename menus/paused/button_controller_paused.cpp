/*
 * Gives a pause-menu button its feedback and its click actions. OnBegin looks up the label, the
 * pause menu's state and the audio source, and the later handlers use these kept references.
 * Pointer handlers change the label and play sounds, while the actions resume the game, change the
 * pause page, open an address, load a scene or quit. Its page state is MenuController_Paused,
 * separate from the main menu's.
 */
#include "menus/paused/button_controller_paused.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "menus/paused/canvas_controller_paused.h"
#include "menus/paused/menu_controller_paused.h"
#include "menus/shared/button_feedback.h"
#include "menus/shared/game_manager.h"
#include "menus/shared/menu_pages.h"

void ButtonController_Paused::Describe(engine::TypeBuilder<ButtonController_Paused>& t) {
    t.Extends<engine::Behaviour>();
    t.Private("pauseControl", &ButtonController_Paused::pauseControl);
    t.Private("textForButton", &ButtonController_Paused::textForButton);
    t.Field("playHoverSound", &ButtonController_Paused::playHoverSound);
    t.Field("hoverSound", &ButtonController_Paused::hoverSound);
    t.Field("playClickSound", &ButtonController_Paused::playClickSound);
    t.Field("clickSound", &ButtonController_Paused::clickSound);
    t.Field("modifyFontColor", &ButtonController_Paused::modifyFontColor);
    t.Field("startingTextColor", &ButtonController_Paused::startingTextColor);
    t.Field("textColorHighlighted", &ButtonController_Paused::textColorHighlighted);
    t.Field("modifyFontSize", &ButtonController_Paused::modifyFontSize);
    t.Field("startingFontSize", &ButtonController_Paused::startingFontSize);
    t.Field("fontSizeHighlighted", &ButtonController_Paused::fontSizeHighlighted);
    t.Private("thisAudioSource", &ButtonController_Paused::thisAudioSource);
    // Click bindings find an action by these strings, so changing one cuts off the bindings that
    // use the old name.
    t.Method("UnPause", &ButtonController_Paused::UnPause);
    t.Method("LoadCanvas", &ButtonController_Paused::LoadCanvas);
    t.Method("LoadURL", &ButtonController_Paused::LoadURL);
    t.Method("LoadScene", &ButtonController_Paused::LoadScene);
    t.Method("Quit", &ButtonController_Paused::Quit);
}

void ButtonController_Paused::OnBegin() {
    textForButton = FindButtonLabel(object());
    pauseControl = FindOnGameManager<MenuController_Paused>(world());
    // Kept for the hover and click sounds, where ButtonController looks its source up at each use.
    // The next line uses it without a null test, so the button's object needs an AudioSource.
    thisAudioSource = object().Get<engine::AudioSource>();
    // The source is there for the hover and click clips, so it should not start by itself when
    // activated.
    thisAudioSource->playOnActivate = false;
    // Starts the label in the same look that OnPointerLeave restores; with a switch off, the
    // scene's own size or colour stays.
    if (modifyFontSize) {
        SetLabelSize(textForButton, startingFontSize);
    }
    if (modifyFontColor) {
        SetLabelColor(textForButton, startingTextColor);
    }
}

// The three switches work independently, so a button may change colour without sound or the other
// way round.
void ButtonController_Paused::OnPointerEnter(const engine::PointerEvent&) {
    if (modifyFontColor) {
        SetLabelColor(textForButton, textColorHighlighted);
    }
    if (modifyFontSize) {
        SetLabelSize(textForButton, fontSizeHighlighted);
    }
    if (playHoverSound) {
        PlayThrough(thisAudioSource, hoverSound);
    }
}

// Restores the configured look instead of one remembered on entry, so it gives the same result
// without a matching enter.
void ButtonController_Paused::OnPointerLeave(const engine::PointerEvent&) {
    if (modifyFontColor) {
        SetLabelColor(textForButton, startingTextColor);
    }
    if (modifyFontSize) {
        SetLabelSize(textForButton, startingFontSize);
    }
}

// Plays as the pointer goes down, apart from whichever action the click runs.
void ButtonController_Paused::OnPointerDown(const engine::PointerEvent&) {
    if (playClickSound) {
        PlayThrough(thisAudioSource, clickSound);
    }
}

void ButtonController_Paused::UnPause() {
    // The flag is cleared first so that CheckPause runs with the new state.
    pauseControl->isPaused = false;
    pauseControl->CheckPause();
}

void ButtonController_Paused::LoadCanvas(std::string CanvasIndex) {
    // The name is checked against the pause menu's own pages, so a main-menu page name does not
    // count as such. A refused name leaves the current page as it was.
    if (IsMenuPage<CanvasController_Paused>(world(), CanvasIndex, pauseControl->canvasIndex)) {
        pauseControl->canvasIndex = CanvasIndex;
    }
}

void ButtonController_Paused::LoadURL(std::string url) {
    world().application.OpenWebAddress(url);
}

// The time scale is left as it is: the main menu's own scene load sets it back.
void ButtonController_Paused::LoadScene(std::string MenuName) {
    engine::SceneManager::Of(world()).Load(MenuName);
}

void ButtonController_Paused::Quit() {
    world().application.Quit();
}
