#pragma once

#include "engine/core/asset.h"
#include "engine/core/fields.h"

#include <memory>

namespace engine {

// The reader of a plain asset kind: every key of the file but "kind" is one of the asset's
// described fields (the asset type has a record Describe).
template <class A>
std::unique_ptr<Asset> ReadDescribedAsset(const nlohmann::json& data, FieldReader& references) {
    auto asset = std::make_unique<A>();
    nlohmann::json fields = data;
    fields.erase("kind");
    FieldTraits<A>::Read(*asset, fields, references);
    return asset;
}

} // namespace engine
