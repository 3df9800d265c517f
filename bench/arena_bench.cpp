// Ten simulated minutes of the arena, headless, with the demo input played once a minute:
// time per frame (physics included) and the process's peak resident memory.
#include "app/program_setup.h"
#include "bench/headless_play.h"
#include "engine/input/input_script.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sys/resource.h>

namespace {

constexpr int kFps = 60;
constexpr int kMinutes = 10;
// 10 × 60 × 60 = 36,000 frames, used both to run the world and to work out the time per frame.
constexpr int kFrames = kMinutes * 60 * kFps;

// The demo script repeated every minute.
engine::InputScript TenMinutesOfDemo(const std::filesystem::path& assets) {
    const nlohmann::json demo =
        nlohmann::json::parse(std::ifstream(assets / "input" / "arena_demo.json"));
    nlohmann::json events = nlohmann::json::array();
    for (int minute = 0; minute < kMinutes; ++minute) {
        // Each event is taken by value, so shifting its time leaves the parsed demo unchanged for
        // the next minute.
        for (nlohmann::json event : demo.at("events")) {
            // With minute at 3, an event 2.5 s into the demo lands at 182.5 s.
            event["time"] = event.at("time").get<double>() + 60.0 * minute;
            events.push_back(event);
        }
    }
    return engine::InputScript::Parse({{"events", events}}, "arena_demo.json x10");
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A high-water mark for the whole process, so loading counts too and destroying the world does
    // not lower it.
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_ArenaTenMinutes(benchmark::State& state) {
    const std::filesystem::path assets = game_app::AssetFolderOf({});
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = bench_support::LoadedWorld("Arena");
        engine::InputScript script = TenMinutesOfDemo(assets);
        state.ResumeTiming();

        bench_support::SecondsToPlay(*world, script, kFrames, kFps);

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    // The rate divides by the measured seconds and the inversion flips it, giving seconds /
    // (frames × 1e-6): 36,000 frames in 1.8 s come out as 1.8 / 0.036 = 50 microseconds.
    state.counters["us_per_frame"] = benchmark::Counter(
        frames * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ArenaTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
