// Timed changes: a frame of a world in which a thousand responses each move an object over
// time, against the same world with none running.
#include "app/program_setup.h"
#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "triggerbox/responses/modify_transform_response.h"

#include <benchmark/benchmark.h>

namespace {

using Quillon::Component::ModifyTransformResponse;

void BM_FrameWithTimedChanges(benchmark::State& state) {
    const auto changes = static_cast<int>(state.range(0));
    const std::unique_ptr<engine::World> world = game_app::MakeWorld({}, false);
    // Any scene will do: the responses need a running one to live in.
    engine::SceneManager::Of(*world).LoadFileNow(game_app::AssetFolderOf({}) / "scenes" /
                                                 "TriggerBoxesAnnex.scene.json");
    std::vector<ModifyTransformResponse*> responses;
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject& object = world->CreateObject("Mover" + std::to_string(i));
        auto& response = object.Add<ModifyTransformResponse>();
        response.targetTransform = &object.transform();
        response.targetAxis = ModifyTransformResponse::Axis::Y;
        response.valueType = ModifyTransformResponse::ValueType::Additive;
        response.targetValue = 5.0f;
        response.duration = 1e6f; // never done while measured
        responses.push_back(&response);
    }
    game_app::HeadlessRunner runner;
    runner.Step(*world, {});
    for (int i = 0; i < changes; ++i) {
        responses[static_cast<std::size_t>(i)]->ExecuteAction(nullptr);
    }
    for (int frame = 0; frame < 4; ++frame) { // past the first step, which applies the start
        runner.Step(*world, {});
    }
    for (auto _ : state) {
        runner.Step(*world, {});
    }
    if (changes > 0 && responses.back()->targetTransform->position().y <= 0.0f) {
        state.SkipWithError("the changes did not run");
    }
}
// 0: the same objects and responses, nothing running; 1000: all of them changing.
BENCHMARK(BM_FrameWithTimedChanges)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
