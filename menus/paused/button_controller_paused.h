/*
 * Declares a pause-menu button that answers pointer events with optional feedback and offers click
 * actions. Sound on hover, sound on press, font colour and font size each have their own switch,
 * so a button can use one without the others. Text, AudioSource and the menu controller are only
 * declared ahead here, so code that looks inside them must include their headers.
 */
#pragma once

#include "common/color.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

#include <string>

namespace engine {
class AudioSource;
class Text;
} // namespace engine
class MenuController_Paused;

// A pause-menu button: hover and press feedback on its label and through its audio source, and
// the actions its click binding names.
class ButtonController_Paused : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ButtonController_Paused>& t);

    bool playHoverSound = false;
    engine::Ref<engine::AudioClip> hoverSound;
    bool playClickSound = false;
    engine::Ref<engine::AudioClip> clickSound;
    bool modifyFontColor = false;
    // Both colours start with all four components at zero, so a button that modifies its colour
    // needs real values set.
    engine::Color startingTextColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color textColorHighlighted{0.0f, 0.0f, 0.0f, 0.0f};
    bool modifyFontSize = false;
    int startingFontSize = 0;
    int fontSizeHighlighted = 0;

    void OnBegin() override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerLeave(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;

    // Click actions.
    void UnPause();
    void LoadCanvas(std::string CanvasIndex);
    void LoadURL(std::string url);
    void LoadScene(std::string MenuName);
    void Quit();

private:
    engine::Ref<MenuController_Paused> pauseControl;
    engine::Ref<engine::Text> textForButton;
    engine::Ref<engine::AudioSource> thisAudioSource;
};
