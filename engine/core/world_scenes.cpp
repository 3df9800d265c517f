// The world's scenes: the first one made with the world, the template store beside them,
// unloading, and teardown.
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

World::World() : templates_(std::make_unique<Scene>("templates", false)) {
    activeScene_ = &CreateScene("Untitled");
}

World::~World() {
    // Objects go before the systems that track their components.
    for (auto& scene : scenes_) {
        DestroyRoots(*scene);
    }
    DestroyRoots(*templates_);
}

Scene& World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, true));
    return *scenes_.back();
}

Scene* World::FindScene(const std::string& name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    DestroyRoots(scene);
    const auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& candidate) {
        return candidate.get() == &scene;
    });
    if (found == scenes_.end()) {
        return;
    }
    const bool wasActive = activeScene_ == &scene;
    scenes_.erase(found);
    if (scenes_.empty()) {
        CreateScene("Untitled");
    }
    if (wasActive) {
        activeScene_ = scenes_.front().get();
    }
}

SceneObject* World::FindTemplate(const std::string& name) {
    for (SceneObject* root : templates_->roots_) {
        if (root->name == name) {
            return root;
        }
    }
    return templateLoader_ ? templateLoader_(name) : nullptr;
}

} // namespace engine
