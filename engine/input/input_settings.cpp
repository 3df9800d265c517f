/*
 * Turns the JSON of an input settings asset into a map from button names to keys, and looks up
 * buttons and key names. ReadInputSettings rejects unknown top-level keys first, then fills the
 * map one button at a time. Find later searches that map for the input system.
 */
#include "engine/input/input_settings.h"

#include "engine/core/json_place.h"

namespace engine {

// Compares exactly, so "e" does not match "E"; on false the caller's key is left untouched.
bool KeyFromName(const std::string& name, Key& key) {
    for (const auto& entry : EnumNames<Key>::entries) {
        if (name == entry.name) {
            key = entry.value;
            return true;
        }
    }
    return false;
}

// The pointer refers into the map, so it is valid only while that entry and these settings exist.
const std::vector<Key>* InputSettings::Find(const std::string& button) const {
    const auto found = buttons.find(button);
    return found == buttons.end() ? nullptr : &found->second;
}

std::unique_ptr<Asset> ReadInputSettings(const nlohmann::json& data, FieldReader& references) {
    auto settings = std::make_unique<InputSettings>();
    for (const auto& [key, value] : data.items()) {
        if (key != "kind" && key != "buttons") {
            throw FieldError(PointerTo(key) + ": unknown key; expected kind and buttons");
        }
    }
    const auto buttons = data.find("buttons");
    // Leaving out "buttons" is allowed and gives settings that define no button.
    if (buttons == data.end()) {
        return settings;
    }
    ReadWithin(buttons.key(), [&] {
        if (!buttons->is_object()) {
            throw FieldError("expected an object of button names and their keys");
        }
        for (const auto& button : buttons->items()) {
            ReadWithin(button.key(), [&] {
                FieldTraits<std::vector<Key>>::Read(settings->buttons[button.key()], button.value(),
                                                    references);
            });
        }
    });
    return settings;
}

} // namespace engine
