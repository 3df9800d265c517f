#pragma once

#include "app/runner.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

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

} // namespace bench_support
