/*
 * Loads assets by name from the resource folder, whatever their kind.
 */
#include "engine/render/resource_store.h"

#include "engine/core/world.h"

namespace engine {

Asset* ResourceStore::Load(World& world, const std::string& name) {
    // Accepts any Asset, so a resource of the wrong kind still loads here and the typed Load can
    // tell it from a missing one.
    static const RefTarget anyAsset{"Asset", [](const Entity* candidate) {
                                        return dynamic_cast<const Asset*>(candidate) != nullptr;
                                    }};
    return world.assets.Load(kFolder + name, anyAsset);
}

void ResourceStore::ReportWrongKind(World& world, const std::string& name,
                                    const std::string& expected) {
    world.log.Error("The resource '" + name + "' is not a " + expected + ".");
}

} // namespace engine
