#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: a name and its root objects in order. The world's template store is a
// scene too, one that never runs.
class Scene {
public:
    Scene(std::string name, bool runs) : name_(std::move(name)), runs_(runs) {}

    const std::string& name() const { return name_; }
    // False for the template store: its objects never get callbacks.
    bool runs() const { return runs_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    bool runs_;
    std::vector<SceneObject*> roots_;
};

} // namespace engine
