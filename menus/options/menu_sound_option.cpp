/*
 * Steps and applies the loudness of menu buttons, with the stored preference as the one record of
 * the setting. OnBegin reads and applies it; NextVolume reads it again, picks the next step,
 * writes that back and applies it. Apply sets the sources and the label together, so the text
 * matches what was set.
 */
#include "menus/options/menu_sound_option.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "menus/main/button_controller.h"
#include "menus/paused/button_controller_paused.h"

#include <array>
#include <cmath>

namespace {

// Must stay in falling order for the search in NextVolume; the first entry is also the default
// handed to ReadFloat.
constexpr std::array kVolumes{1.0f, 0.5f, 0.0f}; // the steps of a click, in this order

bool IsMenuButton(const engine::SceneObject& object) {
    return object.Get<ButtonController>() != nullptr ||
           object.Get<ButtonController_Paused>() != nullptr;
}

} // namespace

void MenuSoundOption::Describe(engine::TypeBuilder<MenuSoundOption>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("label", &MenuSoundOption::label);
    t.Field("prefsKey", &MenuSoundOption::prefsKey);
    t.Field("caption", &MenuSoundOption::caption);
    t.Method("NextVolume", &MenuSoundOption::NextVolume);
}

void MenuSoundOption::OnBegin() {
    Apply(engine::Preferences::Of(world()).ReadFloat(prefsKey, kVolumes.front()));
}

void MenuSoundOption::NextVolume() {
    const float now = engine::Preferences::Of(world()).ReadFloat(prefsKey, kVolumes.front());
    std::size_t next = 0;
    for (std::size_t i = 0; i < kVolumes.size(); ++i) {
        // Finds the first step not above the stored value, so values between steps work too: 0.7
        // matches 0.5 and moves on to 0. From 0 the remainder wraps to full, and a negative value
        // matches nothing and also gives full.
        if (now >= kVolumes[i]) {
            next = (i + 1) % kVolumes.size();
            break;
        }
    }
    engine::Preferences::Of(world()).WriteFloat(prefsKey, kVolumes[next]);
    Apply(kVolumes[next]);
}

void MenuSoundOption::Apply(float volume) {
    // Reaches the sources that exist at this call; one created later keeps its own volume until
    // the next Apply.
    for (engine::AudioSource* source : world().FindComponents<engine::AudioSource>(true)) {
        if (IsMenuButton(source->object())) {
            source->volume = volume;
        }
    }
    // Rounds to the nearest percent, so 0.5 reads "50%" and 0.004 reads "off".
    const int percent = static_cast<int>(std::lround(volume * 100.0f));
    label->text =
        caption + ": " + (percent == 0 ? std::string("off") : std::to_string(percent) + "%");
}
