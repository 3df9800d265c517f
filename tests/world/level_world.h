#pragma once

#include "app/runner.h"
#include "engine/core/world.h"

#include <memory>
#include <string>

namespace engine {
class Collider;
}

namespace level_test {

// A world with the game program's engine and types over the game's assets, with an empty scene
// or a scene file loaded. Frames are a sixtieth of a second, as the game program's, or one
// physics step each, so that a test counts physics steps by frames.
class LevelWorld {
public:
    enum class Frames { Sixtieths, PhysicsSteps };

    explicit LevelWorld(Frames frames = Frames::Sixtieths);
    explicit LevelWorld(const std::string& sceneFile);
    LevelWorld(const std::string& assetFolder, const std::string& sceneFile);

    engine::World& world() { return *world_; }
    void Step(int frames = 1);
    engine::SceneObject& Find(const std::string& name);

    engine::SceneObject& Add(const std::string& name, engine::Vector3 position = {},
                             const std::string& tag = "Untagged");
    // A static trigger box, or a solid one.
    engine::Collider& AddBox(engine::SceneObject& object, engine::Vector3 size,
                             bool trigger = false);
    // An object that takes part in trigger events: a kinematic body with a box.
    engine::SceneObject& AddMover(const std::string& name, engine::Vector3 position,
                                  const std::string& tag = "Player");
    int Errors() const { return world_->log.CountOf(engine::LogLevel::Error); }
    int Warnings() const { return world_->log.CountOf(engine::LogLevel::Warning); }

private:
    std::unique_ptr<engine::World> world_;
    game_app::HeadlessRunner runner_;
    game_app::RunPlan plan_;
};

} // namespace level_test
