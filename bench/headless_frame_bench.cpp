// One empty frame of the headless runner with every engine system installed.
#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/engine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EmptyHeadlessFrame(benchmark::State& state) {
    engine::World world;
    engine::InstallEngine(world, {});
    game_app::HeadlessRunner runner;
    const game_app::RunPlan plan;
    for (auto _ : state) {
        runner.Step(world, plan);
    }
}
BENCHMARK(BM_EmptyHeadlessFrame);

} // namespace

BENCHMARK_MAIN();
