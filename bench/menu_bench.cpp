// Frames of the main menu: at rest, and with the keyboard moving the selection every frame
// (each move collects, sorts and routes over the buttons on screen).
#include "app/program_setup.h"
#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<engine::World> MainMenu() {
    std::unique_ptr<engine::World> world = game_app::MakeWorld({}, false);
    engine::SceneManager& scenes = engine::SceneManager::Of(*world);
    scenes.LoadFileNow(game_app::AssetFolderOf({}) / "scenes" / "MainMenu.scene.json");
    return world;
}

void BM_MainMenuFrame(benchmark::State& state) {
    const std::unique_ptr<engine::World> world = MainMenu();
    game_app::HeadlessRunner runner;
    const game_app::RunPlan plan;
    for (auto _ : state) {
        runner.Step(*world, plan);
    }
}
BENCHMARK(BM_MainMenuFrame);

void BM_MainMenuFrameWithKeyboardSelection(benchmark::State& state) {
    const std::unique_ptr<engine::World> world = MainMenu();
    engine::InputSystem& input = engine::InputSystem::Of(*world);
    game_app::HeadlessRunner runner;
    const game_app::RunPlan plan;
    bool down = false;
    for (auto _ : state) {
        down = !down;
        input.QueueKey(engine::Key::ArrowDown, down);
        runner.Step(*world, plan);
    }
}
BENCHMARK(BM_MainMenuFrameWithKeyboardSelection);

} // namespace

BENCHMARK_MAIN();
