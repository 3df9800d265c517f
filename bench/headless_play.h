#pragma once

#include "app/program_setup.h"
#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace bench_support {

// One headless frame an iteration, reported with its real-time factor: game seconds (frames at
// the plan's rate) a second of the time the frames took.
inline void StepFrameEachIteration(benchmark::State& state, engine::World& world,
                                   const game_app::RunPlan& plan) {
    game_app::HeadlessRunner runner;
    int frames = 0;
    for (auto _ : state) {
        runner.Step(world, plan);
        ++frames;
    }
    state.counters["realTimeFactor"] =
        benchmark::Counter(frames / plan.fps, benchmark::Counter::kIsRate);
}

// A world of the game program with the scene of the build list loaded and its random numbers
// seeded, as a demo run starts.
inline std::unique_ptr<engine::World> LoadedWorld(const std::string& scene) {
    std::unique_ptr<engine::World> world = game_app::MakeWorld({}, false);
    world->random.Seed(1);
    engine::SceneManager::Of(*world).LoadFileNow(
        engine::AssetFolder(game_app::AssetFolderOf({})).SceneFile(scene));
    return world;
}

// The seconds of wall time the frames take, the script played at the frame rate.
inline double SecondsToPlay(engine::World& world, engine::InputScript& script, int frames,
                            float fps) {
    game_app::RunPlan plan;
    plan.fps = fps;
    plan.script = &script;
    game_app::HeadlessRunner runner;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        runner.Step(world, plan);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench_support
