#pragma once

#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/input/key.h"

#include <memory>
#include <string>

class PlayerMover;
class PlayerHealth;
class PlayerCamera;

namespace platformer_test {

// A small scene of tests/platformer/data, or a scene file by its full path, run inside the test
// with the game program's engine and types at its fixed 60 frames a second; keys pressed here count
// from the next frame.
class PlayWorld {
public:
    explicit PlayWorld(const std::string& sceneFile = "field.scene.json");

    engine::World& world() { return *world_; }
    void Step(int frames = 1);
    // Steps until the condition holds, at most `limit` frames; false when it never did.
    template <class F> bool StepUntil(F&& condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }
    void Press(engine::Key key);
    void Release(engine::Key key);

    engine::SceneObject& Find(const std::string& name);
    engine::SceneObject& player() { return Find("Player"); }
    PlayerMover& mover();
    PlayerHealth& health();
    PlayerCamera& camera();
    engine::Vector3 position() { return player().transform().position(); }

    // A static box between two corners, solid or a trigger, with a tag.
    engine::SceneObject& AddBox(const std::string& name, engine::Vector3 low, engine::Vector3 high,
                                bool trigger = false, const std::string& tag = "Untagged");
    int LogCount(engine::LogLevel level) const { return world_->log.CountOf(level); }

private:
    std::unique_ptr<engine::World> world_;
    game_app::HeadlessRunner runner_;
    game_app::RunPlan plan_;
};

} // namespace platformer_test
