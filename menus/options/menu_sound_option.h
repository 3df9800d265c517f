#pragma once

#include "engine/core/behaviour.h"

#include <string>

namespace engine {
class Text;
}

// An options button for the loudness of menu buttons: each click steps it through full, half
// and off, keeps it in the preferences and applies it to the audio source of every menu button
// in the running scenes. The label shows the setting.
class MenuSoundOption : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MenuSoundOption>& t);

    engine::Ref<engine::Text> label;
    std::string prefsKey = "menuSoundVolume";
    std::string caption = "Menu sounds";

    void OnBegin() override;
    // The click action.
    void NextVolume();

private:
    void Apply(float volume);
};
