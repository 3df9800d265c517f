// The state dump of the arena after two seconds of play: every object, component, field and
// run-time state, as `--dump` and each `--trace` line write it, and the JSON tree alone.
#include "app/program_setup.h"
#include "app/runner.h"
#include "app/state_dump.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<engine::World> ArenaInPlay() {
    std::unique_ptr<engine::World> world = game_app::MakeWorld({}, false);
    world->random.Seed(1);
    engine::SceneManager::Of(*world).LoadFileNow(
        engine::AssetFolder(game_app::AssetFolderOf({})).SceneFile("Arena"));
    game_app::RunPlan plan;
    plan.fps = 60.0f;
    game_app::HeadlessRunner runner;
    for (int frame = 0; frame < 120; ++frame) {
        runner.Step(*world, plan);
    }
    return world;
}

void BM_ArenaStateDump(benchmark::State& state) {
    const std::unique_ptr<engine::World> world = ArenaInPlay();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = game_app::DumpState(*world).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["dump_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_ArenaStateDump)->Unit(benchmark::kMillisecond);

void BM_ArenaStateTree(benchmark::State& state) {
    const std::unique_ptr<engine::World> world = ArenaInPlay();
    for (auto _ : state) {
        nlohmann::json tree = game_app::DumpState(*world);
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_ArenaStateTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
