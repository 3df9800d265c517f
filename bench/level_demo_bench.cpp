// The platformer levels, headless, each played through its demo input on one thread: time per
// frame and how many times faster than real time (a frame is 1/60 s of game time).
#include "app/program_setup.h"
#include "bench/headless_play.h"
#include "engine/input/input_script.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFps = 60;

void BM_LevelDemo(benchmark::State& state, const char* scene, const char* input, int frames) {
    const std::filesystem::path assets = game_app::AssetFolderOf({});
    double spentSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = bench_support::LoadedWorld(scene);
        engine::InputScript script = engine::InputScript::ReadFile(assets / "input" / input);
        state.ResumeTiming();

        spentSeconds += bench_support::SecondsToPlay(*world, script, frames, kFps);

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    const double perFrame = spentSeconds / (static_cast<double>(state.iterations()) * frames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["times_real_time"] = (1.0 / kFps) / perFrame;
}
// The whole demo, to the corridor's end.
BENCHMARK_CAPTURE(BM_LevelDemo, Playground, "Playground", "playground_demo.json", 1650)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// The whole route, before "Use" at the gate leaves the level.
BENCHMARK_CAPTURE(BM_LevelDemo, Level1, "Level1", "level1_demo.json", 1600)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
