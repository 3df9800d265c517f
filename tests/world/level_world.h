#pragma once

#include "app/runner.h"
#include "engine/core/world.h"

#include <memory>
#include <string>

namespace world_test {

// A world with the game's engine and types over the game's assets, with an empty scene or a
// scene file loaded, stepped at 60 frames a second.
class LevelWorld {
public:
    LevelWorld();
    explicit LevelWorld(const std::string& sceneFile);
    LevelWorld(const std::string& assetFolder, const std::string& sceneFile);

    engine::World& world() { return *world_; }
    void Step(int frames = 1);
    engine::SceneObject& Find(const std::string& name);

    // A static box of this size centred at the point; solid unless it is a trigger.
    engine::SceneObject& AddBox(const std::string& name, engine::Vector3 center,
                                engine::Vector3 size, bool trigger = false);
    int Errors() const { return world_->log.CountOf(engine::LogLevel::Error); }
    int Warnings() const { return world_->log.CountOf(engine::LogLevel::Warning); }

private:
    std::unique_ptr<engine::World> world_;
    game_app::HeadlessRunner runner_;
    game_app::RunPlan plan_;
};

} // namespace world_test
