// The arena with 6, 60 and 600 units, its floor and walls stretched so each unit has the room
// it has in the real arena: the cost of a frame per unit, which stays flat if nothing in a
// frame grows faster than the number of units.
#include "app/program_setup.h"
#include "app/runner.h"
#include "arena/scene/scene_controller.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

constexpr int kArenaUnits = 6;
constexpr int kLoadingFrames = 120; // the loading window needs 78 at 60 a second
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120; // two seconds: the battle has begun, few have fallen
constexpr float kHalfWidth = 10.0f;  // the floor's, in the arena as built
constexpr float kHalfLength = 15.0f;

void Stretch(engine::World& world, const char* name, float factor) {
    engine::Transform& transform = world.FindByName(name)->transform();
    const engine::Vector3 position = transform.localPosition();
    transform.SetLocalPosition({position.x * factor, position.y, position.z * factor});
    const engine::Vector3 scale = transform.localScale();
    // A wall grows along its length only, the floor both ways.
    const bool alongX = scale.x > 1.0f;
    const bool alongZ = scale.z > 1.0f;
    transform.SetLocalScale(
        {alongX ? scale.x * factor : scale.x, scale.y, alongZ ? scale.z * factor : scale.z});
}

void BM_ArenaUnitGrowth(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const float factor = std::sqrt(static_cast<float>(units) / kArenaUnits);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::World> world = game_app::MakeWorld({}, false);
        world->random.Seed(1);
        engine::SceneManager::Of(*world).LoadFileNow(
            engine::AssetFolder(game_app::AssetFolderOf({})).SceneFile("Arena"));
        game_app::RunPlan plan;
        game_app::HeadlessRunner runner;
        // The loading window spawns the stage's six 1.3 s in: the units are added after that, so
        // every measured frame is one of the battle, with both rosters to search.
        SceneController& scene = *SceneController::instance(*world);
        for (int frame = 0; frame < kLoadingFrames && !scene.stageStarted(); ++frame) {
            runner.Step(*world, plan);
        }
        if (!scene.stageStarted()) {
            state.SkipWithError("the arena stage did not start");
            break;
        }
        for (const char* name : {"Floor", "NorthWall", "SouthWall", "EastWall", "WestWall"}) {
            Stretch(*world, name, factor);
        }
        for (int i = kArenaUnits; i < units; ++i) {
            const float x = world->random.Range(-1.0f, 1.0f) * (kHalfWidth * factor - 1.0f);
            const float z = world->random.Range(-1.0f, 1.0f) * (kHalfLength * factor - 1.0f);
            scene.AddUnitItem(i % 3, -1, x, z, i % 2 == 0);
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            runner.Step(*world, plan);
        }
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            runner.Step(*world, plan);
        }
        const std::chrono::duration<double, std::micro> spent =
            std::chrono::steady_clock::now() - start;
        state.counters["us_per_frame"] = spent.count() / kMeasuredFrames;
        state.counters["us_per_unit"] = spent.count() / kMeasuredFrames / units;
        state.counters["units_left"] =
            static_cast<double>(world->FindComponents<UnitItemBaseCtrl>().size());

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArenaUnitGrowth)
    ->Arg(6)
    ->Arg(60)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
