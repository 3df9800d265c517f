// Look-ups over the running scenes, in scene order, each parent before its children.
#include "engine/core/world.h"

namespace engine {

// Only scenes_ is walked, so objects in the world's separate template store never reach a visitor.
// The walk has no early exit: every object reached is visited, active or not.
void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
        visit(object);
        for (Transform* child : object.transform().children()) {
            walk(child->object());
        }
    };
    for (const auto& scene : scenes_) {
        // Iterates a copy of the root list, so a visit that adds to or removes from roots_ cannot
        // invalidate this loop.
        for (SceneObject* root : std::vector<SceneObject*>(scene->roots_)) {
            walk(*root);
        }
    }
}

SceneObject* World::FindByName(const std::string& name) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        // The null test keeps the first active match, since the walk carries on after it. No match
        // returns null.
        if (found == nullptr && object.name == name && object.activeInTree()) {
            found = &object;
        }
    });
    return found;
}

SceneObject* World::FindByTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        if (found == nullptr && object.tag == tag && object.activeInTree()) {
            found = &object;
        }
    });
    return found;
}

std::vector<SceneObject*> World::FindAllByTag(const std::string& tag) const {
    std::vector<SceneObject*> found;
    ForEachObject([&](SceneObject& object) {
        if (object.tag == tag && object.activeInTree()) {
            found.push_back(&object);
        }
    });
    return found;
}

} // namespace engine
