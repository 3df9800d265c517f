// The state dump of the arena after two seconds of play: every object, component, field and
// run-time state, as each `--trace` line writes it (compact) and as `--dump` does (indented).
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

// The argument is the indent: -1 for a trace line, 2 for the dump file.
void BM_ArenaStateDump(benchmark::State& state) {
    const std::unique_ptr<engine::World> world = ArenaInPlay();
    const int indent = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = game_app::DumpStateText(*world, indent);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["dump_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_ArenaStateDump)->Arg(-1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
