#pragma once

#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/key.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace bear_test {

// A world set up as the game program sets it up, on the project's assets, run at a fixed
// 60 frames a second, with keys pressed and held from the test.
class BearWorld {
public:
    BearWorld();

    engine::World& world() { return *world_; }
    // Loads a scene of the build list in place of the current one.
    void Load(const std::string& scene);
    // Follows a timed input script from now on.
    void Follow(const std::filesystem::path& script);

    // The keys go down in the next frame and up in the one after it.
    void Press(std::initializer_list<engine::Key> keys);
    void Hold(engine::Key key);
    void Release(engine::Key key);
    void Step(int frames = 1);
    void StepUntil(float gameTime);

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    std::unique_ptr<engine::World> world_;
    std::optional<engine::InputScript> script_;
    game_app::HeadlessRunner runner_;
    game_app::RunPlan plan_;
    std::vector<engine::Key> releaseNext_;
};

} // namespace bear_test
