/*
 * Searches assets by name and type in the order they were added, so the first match wins; the
 * loader is asked only when that search fails.
 */
#include "engine/core/asset.h"

namespace engine {

Asset* AssetStore::Find(const std::string& name, const RefTarget& target) const {
    for (const auto& asset : assets_) {
        if (asset->name == name && target.accepts(asset.get())) {
            return asset.get();
        }
    }
    return nullptr;
}

Asset* AssetStore::Load(const std::string& name, const RefTarget& target) {
    if (Asset* found = Find(name, target)) {
        return found;
    }
    return loader_ ? loader_(name, target) : nullptr;
}

} // namespace engine
