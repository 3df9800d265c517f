#pragma once

#include "engine/core/fields.h"

#include <string>
#include <vector>

// One style of a modular wall: the indices of the pieces it shows, and its display name.
struct AssetSelector {
    static void Describe(engine::RecordBuilder<AssetSelector>& r) {
        r.Field("includeAssets", &AssetSelector::includeAssets);
        r.Field("selectionName", &AssetSelector::selectionName);
    }

    std::vector<int> includeAssets;
    std::string selectionName;
};
