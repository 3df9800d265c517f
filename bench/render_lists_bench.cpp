// Preparing what the window draws for a frame of the arena, on the CPU only: the render
// system's draw list (visibility, cameras, lights, particles) and the screen interface's
// layout, canvas draw list and immediate-mode pass. Goal: at most 1 ms a frame.
#include "app/program_setup.h"
#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"

#include <benchmark/benchmark.h>

namespace {

// The arena after its loading window, with the units on the field.
constexpr int kFramesBeforeMeasuring = 120;

std::unique_ptr<engine::World> RunningArena() {
    const game_app::ProgramPaths paths;
    std::unique_ptr<engine::World> world = game_app::MakeWorld(paths, false);
    world->random.Seed(1);
    engine::SceneManager& scenes = engine::SceneManager::Of(*world);
    scenes.LoadFileNow(engine::AssetFolder(game_app::AssetFolderOf(paths)).SceneFile("Arena"));
    game_app::HeadlessRunner runner;
    const game_app::RunPlan plan;
    for (int frame = 0; frame < kFramesBeforeMeasuring; ++frame) {
        runner.Step(*world, plan);
    }
    return world;
}

void BM_ArenaDrawLists(benchmark::State& state) {
    const std::unique_ptr<engine::World> world = RunningArena();
    engine::RenderSystem& render = engine::RenderSystem::Of(*world);
    engine::UiSystem& ui = engine::UiSystem::Of(*world);
    for (auto _ : state) {
        render.Draw();
        ui.Draw();
        benchmark::DoNotOptimize(render.drawList().views.data());
        benchmark::DoNotOptimize(ui.drawList().data());
    }
    const engine::DrawList& list = render.drawList();
    std::size_t items = 0;
    for (const engine::CameraView& view : list.views) {
        items += view.opaque.size() + view.transparent.size() + view.sprites.size() +
                 view.labels.size() + view.particles.size();
    }
    state.counters["sceneItems"] = static_cast<double>(items);
    state.counters["uiItems"] = static_cast<double>(ui.drawList().size());
}
BENCHMARK(BM_ArenaDrawLists)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
