#pragma once

// Internal to the animation module: small checks shared by its asset readers.

#include "engine/core/field_io.h"
#include "engine/core/json_place.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace engine::asset_json {

// Refuses anything but an object holding only the allowed keys.
inline void ExpectKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed) {
    if (!object.is_object()) {
        throw FieldError("expected an object");
    }
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            throw FieldError(PointerTo(key) + ": unknown key");
        }
    }
}

} // namespace engine::asset_json
