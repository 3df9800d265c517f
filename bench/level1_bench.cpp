// Level 1, headless, played through its demo input on one thread up to the gate: time per frame
// and how many times faster than real time (a frame is 1/60 s of game time).
#include "app/program_setup.h"
#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kFps = 60;
constexpr int kFrames = 1600; // the whole route, before "Use" at the gate leaves the level

void BM_Level1Demo(benchmark::State& state) {
    const std::filesystem::path assets = game_app::AssetFolderOf({});
    double spentSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = game_app::MakeWorld({}, false);
        world->random.Seed(1);
        engine::SceneManager::Of(*world).LoadFileNow(
            engine::AssetFolder(assets).SceneFile("Level1"));
        engine::InputScript script =
            engine::InputScript::ReadFile(assets / "input" / "level1_demo.json");
        game_app::RunPlan plan;
        plan.fps = kFps;
        plan.script = &script;
        game_app::HeadlessRunner runner;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            runner.Step(*world, plan);
        }
        spentSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    const double perFrame = spentSeconds / frames;
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["times_real_time"] = (1.0 / kFps) / perFrame;
}
BENCHMARK(BM_Level1Demo)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
