#pragma once

#include "ads/network/ad_network.h"
#include "engine/core/field_traits.h"

#include <memory>

// An ad object held by a component: the dump shows its unit and whether it has loaded. Scene
// data cannot name one, and a copy of the component holds none until it makes its own request.
template <> struct engine::FieldTraits<std::shared_ptr<AdObject>> {
    static const char* Kind() { return "ad object"; }
    static nlohmann::json Write(const std::shared_ptr<AdObject>& value, FieldWriter&) {
        if (value == nullptr) {
            return nullptr;
        }
        return {{"format", AdFormatName(value->format())},
                {"adUnitId", value->adUnitId()},
                {"loaded", value->IsLoaded()}};
    }
    static void Read(std::shared_ptr<AdObject>& value, const nlohmann::json& json, FieldReader&) {
        if (!json.is_null()) {
            throw FieldError("an ad object can only be null in scene data");
        }
        value = nullptr;
    }
    static void Copy(std::shared_ptr<AdObject>& destination, const std::shared_ptr<AdObject>&,
                     const CloneMap&) {
        destination = nullptr;
    }
};
