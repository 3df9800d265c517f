// Drawing one arena frame at 1280 × 720 in a window (software GL under a virtual display):
// the shadow map, the lit meshes, faded grass, sprites, labels, particles and the screen
// interface, finished on the GPU, after the battle has been running for ten seconds. Run it
// under xvfb-run; without a display it reports an error and measures nothing.
#include "app/program_setup.h"
#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/gl/font_cache.h"
#include "engine/gl/quad_batch.h"
#include "engine/gl/scene_renderer.h"
#include "engine/gl/texture_cache.h"
#include "engine/gl/ui_renderer.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform.h"
#include "engine/render/light.h"
#include "engine/render/render_assets.h"
#include "engine/scene/scene_manager.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFps = 60;
constexpr int kWarmUpFrames = 10 * kFps;

void BM_ArenaDraw(benchmark::State& state) {
    const std::filesystem::path assets = game_app::AssetFolderOf({});
    std::unique_ptr<engine::World> world = game_app::MakeWorld({}, false);
    world->random.Seed(1);
    engine::SceneManager::Of(*world).LoadFileNow(engine::AssetFolder(assets).SceneFile("Arena"));
    engine::InputScript script = engine::InputScript::Parse(
        nlohmann::json::parse(std::ifstream(assets / "input" / "arena_demo.json")),
        "arena_demo.json");
    game_app::RunPlan plan;
    plan.fps = kFps;
    plan.script = &script;
    game_app::HeadlessRunner runner;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        runner.Step(*world, plan);
    }
    world->FindComponent<engine::Light>()->shadows = state.range(0) != 0;
    world->application.screenWidth = kWidth;
    world->application.screenHeight = kHeight;

    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>("arena draw", kWidth, kHeight);
    } catch (const engine::PlatformError& error) {
        state.SkipWithError(error.what());
        return;
    }
    engine::TextureCache textures(assets, world->log);
    engine::FontCache fonts(assets, engine::DefaultFontFile(engine::Font::kDefaultFace),
                            world->log);
    engine::QuadBatch batch;
    engine::SceneRenderer scene(textures, fonts, batch);
    engine::UiRenderer ui(textures, fonts, batch);
    for (auto _ : state) {
        scene.Draw(*world, kWidth, kHeight);
        ui.Draw(*world, kWidth, kHeight);
        glFinish();
    }
}
// Wall-clock time: software GL draws on threads of its own. Argument 1: with the sun's shadows.
BENCHMARK(BM_ArenaDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
