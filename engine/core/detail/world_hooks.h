// engine-only: the World calls that the engine's loaders, scene manager and systems make.
// Game code never includes this; it goes through world.h and the scene manager.
#pragma once

#include "engine/core/world.h"

#include <functional>
#include <string>

namespace engine::detail {

class WorldHooks {
public:
    // Scenes as the loader and the scene manager make, switch and drop them.
    static Scene& CreateScene(World& world, const std::string& name) {
        return world.CreateScene(name);
    }
    static void SetActiveScene(World& world, Scene& scene) { world.activeScene_ = &scene; }
    // Destroys the scene and all its objects now.
    static void UnloadScene(World& world, Scene& scene) { world.UnloadScene(scene); }
    static void SetTemplateLoader(World& world,
                                  std::function<SceneObject*(const std::string&)> loader) {
        world.templateLoader_ = std::move(loader);
    }

    // For loaders: an object that gets no callbacks until BringToLife. The transform type may
    // be a screen rectangle's instead of a plain Transform.
    static SceneObject&
    CreateDormantObject(World& world, Scene& scene, const std::string& name, Transform* parent,
                        const TypeInfo& transformType = TypeInfoOf<Transform>()) {
        SceneObject& object = world.NewObject(scene, name, parent, transformType);
        object.readFromFile_ = true;
        return object;
    }
    static void BringToLife(World& world, SceneObject& root) { world.BringToLife(root); }
    // At once, not at the end of the frame: for a loader taking back what a refused file made.
    static void DestroyNow(World& world, Entity* target) { world.DestroyNow(target); }

    // The reader a system registered for its key of the "settings".
    static const World::SettingReader* FindSceneSetting(const World& world,
                                                        const std::string& key) {
        const auto found = world.sceneSettings_.find(key);
        return found == world.sceneSettings_.end() ? nullptr : &found->second;
    }
};

} // namespace engine::detail
