#pragma once

#include "engine/core/asset.h"
#include "engine/core/type_name.h"

#include <string>

namespace engine {

class World;

// The game's built-in resource store: assets under the asset root's "resources/" folder, loaded
// by their name within it ("Skybox3" is "resources/Skybox3") at the moment they are asked for.
class ResourceStore {
public:
    static constexpr const char* kFolder = "resources/";

    // Null when there is no such resource.
    static Asset* Load(World& world, const std::string& name);
    // Null when there is none; one of another kind is also an error in the log.
    template <class T> static T* Load(World& world, const std::string& name) {
        Asset* asset = Load(world, name);
        T* typed = dynamic_cast<T*>(asset);
        if (asset != nullptr && typed == nullptr) {
            ReportWrongKind(world, name, TypeNameOf<T>());
        }
        return typed;
    }

private:
    static void ReportWrongKind(World& world, const std::string& name, const std::string& expected);
};

} // namespace engine
