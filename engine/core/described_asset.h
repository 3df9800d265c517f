#pragma once

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/core/json_place.h"

#include <memory>

namespace engine {

// The reader of a plain asset kind: every key of the file but "kind" is one of the asset's
// described fields (the asset type has a record Describe). Errors name the key's place.
template <class A>
std::unique_ptr<Asset> ReadDescribedAsset(const nlohmann::json& data, FieldReader& references) {
    auto asset = std::make_unique<A>();
    for (const auto& item : data.items()) {
        if (item.key() == "kind") {
            continue;
        }
        const FieldInfo<A>* field = FindField(RecordFields<A>(), item.key());
        if (field == nullptr) {
            throw FieldError(PointerTo(item.key()) + ": expected a field of " + TypeNameOf<A>() +
                             "; it has no field '" + item.key() + "'");
        }
        ReadWithin(item.key(), [&] { field->read(*asset, item.value(), references); });
    }
    return asset;
}

} // namespace engine
