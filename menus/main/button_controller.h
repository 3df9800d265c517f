#pragma once

#include "common/color.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

#include <string>

namespace engine {
class Text;
}
class MenuController;

// A main-menu button: hover and press feedback on its label and through its audio source, and
// the actions its click binding names.
class ButtonController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ButtonController>& t);

    // The name click bindings call LoadScene by.
    static constexpr const char* kLoadSceneAction = "LoadScene";

    bool modifyFontSize = false;
    int startingFontSize = 0;
    int highlightedFontSize = 0;
    bool playHoverSound = false;
    engine::Ref<engine::AudioClip> hoverSound;
    bool playClickSound = false;
    engine::Ref<engine::AudioClip> clickSound;
    bool modifyFontColor = false;
    engine::Color regularColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color highlightedColor{0.0f, 0.0f, 0.0f, 0.0f};

    void OnBegin() override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerLeave(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;

    // Click actions.
    void LoadScene(std::string SceneToLoad);
    void Quit();
    void LoadWebsite(std::string URLToOpen);
    void LoadCanvas(std::string canvasIndex);

private:
    engine::Ref<MenuController> menuControl;
    engine::Ref<engine::Text> textForButton;
};
