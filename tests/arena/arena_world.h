#pragma once

#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "game_run.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace arena_test {

// A scene run inside the test, with the same engine, types and fixed 60 frames a second as
// the game program, for checks on every frame and on state the dump does not show.
class ArenaWorld {
public:
    ArenaWorld(const std::filesystem::path& sceneFile, unsigned seed,
               const std::filesystem::path& input = {});

    engine::World& world() { return *world_; }
    float time() const { return world_->clock.gameTime(); }
    void Step();
    void StepUntil(float gameTime);
    // Runs to the frame through the program's headless loop, which also stops when the game
    // quits, with the work after each frame.
    void RunTo(int frame, const std::function<void(engine::World&)>& afterFrame);

private:
    std::unique_ptr<engine::World> world_;
    std::optional<engine::InputScript> script_;
    game_app::HeadlessRunner runner_;
    game_app::RunPlan plan_;
};

// Runs a scene inside the test like the game program does, with the state dumped after each
// of the given frames (in the result's trace) and at the end.
GameResult RunInside(const GameRun& run, const std::set<int>& dumpFrames = {});
// The frames from first to last, every step frames.
std::set<int> Frames(int first, int last, int step = 1);

} // namespace arena_test
