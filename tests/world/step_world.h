#pragma once

#include "engine/core/world.h"

#include <memory>
#include <string>

namespace engine {
class Collider;
}

namespace level_test {

// An empty scene with the game program's engine and types, stepped one physics step a frame
// (frames of 0.02 s), so tests count physics steps by frames.
class StepWorld {
public:
    StepWorld();

    engine::World& world() { return *world_; }
    void Step(int frames = 1);

    engine::SceneObject& Add(const std::string& name, engine::Vector3 position = {},
                             const std::string& tag = "Untagged");
    // A static trigger box, or a solid one.
    engine::Collider& AddBox(engine::SceneObject& object, engine::Vector3 size, bool trigger);
    // An object that takes part in trigger events: a kinematic body with a box.
    engine::SceneObject& AddMover(const std::string& name, engine::Vector3 position,
                                  const std::string& tag = "Player");
    int Errors() const;

private:
    std::unique_ptr<engine::World> world_;
};

} // namespace level_test
