// Trigger boxes: a thousand armed boxes evaluating three conditions each in one frame, and the
// gallery scene played headless along its demo walk.
#include "app/program_setup.h"
#include "app/runner.h"
#include "bench/headless_play.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "triggerbox/conditions/camera_condition.h"
#include "triggerbox/conditions/player_pref_condition.h"
#include "triggerbox/conditions/transform_condition.h"
#include "triggerbox/quillon.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Quillon::Component;

constexpr int kBoxes = 1000;

// Every condition holds and the timer never runs out, so each frame walks all three: the
// height and the distance of a watched object and a stored preference, or with `inView` a
// camera condition in place of the distance.
Quillon::Quillon& ArmedBox(engine::World& world, engine::SceneObject& watched, int index,
                           bool inView) {
    engine::SceneObject& object = world.CreateObject("Box" + std::to_string(index));
    object.transform().SetPosition({static_cast<float>(index % 40), 0.0f, 5.0f + index / 40});
    auto& box = object.Add<Quillon::Quillon>();
    box.disableEntryCheck = true;
    box.conditionTime = 1e9f;

    auto& height = object.Add<TransformCondition>();
    height.targetTransform = &watched.transform();
    height.axis = TransformCondition::Axis::Y;
    height.conditionType = TransformCondition::ConditionType::GreaterThanOrEqualTo;
    auto& pref = object.Add<PlayerPrefCondition>();
    pref.playerPrefKey = "coins";
    pref.playerPrefVal = "3";
    pref.playerPrefCondition = PlayerPrefCondition::PrefCondition::GreaterThan;
    if (inView) {
        auto& seen = object.Add<CameraCondition>();
        seen.conditionObject = &watched;
        seen.raycastIntensity = CameraCondition::RaycastIntensity::IgnoreObstacles;
        box.Conditions() = {&seen, &pref, &height};
    } else {
        auto& near = object.Add<TransformCondition>();
        near.targetTransform = &watched.transform();
        near.destinationTransform = &object.transform();
        near.transformConditionType =
            TransformCondition::TransformConditionType::DistanceToObject3D;
        near.conditionType = TransformCondition::ConditionType::LessThan;
        near.value = 100.0f;
        box.Conditions() = {&near, &pref, &height};
    }
    return box;
}

void BM_ThousandArmedBoxesWithThreeConditions(benchmark::State& state) {
    const bool inView = state.range(0) != 0;
    const std::unique_ptr<engine::World> world = game_app::MakeWorld({}, false);
    // Any scene will do: the boxes need a running one to live in.
    engine::SceneManager::Of(*world).LoadFileNow(game_app::AssetFolderOf({}) / "scenes" /
                                                 "TriggerBoxesAnnex.scene.json");
    engine::Preferences::Of(*world).WriteInt("coins", 5);
    engine::SceneObject& camera = world->CreateObject("Camera");
    camera.tag = "MainCamera";
    camera.Add<engine::Camera>();
    engine::SceneObject& watched = world->CreateObject("Watched");
    watched.transform().SetPosition({0.0f, 1.0f, 10.0f});
    std::vector<Quillon::Quillon*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        boxes.push_back(&ArmedBox(*world, watched, i, inView));
    }
    game_app::HeadlessRunner runner;
    runner.Step(*world, {}); // prepares the boxes
    for (auto _ : state) {
        for (Quillon::Quillon* box : boxes) {
            box->OnFrame();
        }
    }
    struct NoReferences : engine::FieldWriter {
        nlohmann::json WriteRef(const engine::Entity*) override { return nullptr; }
    } writer;
    if (!Quillon::Quillon::DescribeState(*boxes.front(), writer)["failedThisFrame"].is_null()) {
        state.SkipWithError("a condition failed, so not all three were evaluated");
    }
}
// 0: transform and preference conditions; 1: one of them a camera condition, a projection
// of the watched object through the camera's kept matrices.
BENCHMARK(BM_ThousandArmedBoxesWithThreeConditions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame of the gallery; its real-time factor is 1/60 s over the time a frame takes.
void BM_TriggerBoxesSceneFrame(benchmark::State& state) {
    const std::unique_ptr<engine::World> world = bench_support::LoadedWorld("TriggerBoxes");
    engine::InputScript script = engine::InputScript::ReadFile(game_app::AssetFolderOf({}) /
                                                               "input" / "triggerboxes_demo.json");
    game_app::RunPlan plan;
    plan.script = &script;
    bench_support::StepFrameEachIteration(state, *world, plan);
}
BENCHMARK(BM_TriggerBoxesSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(7400);

} // namespace

BENCHMARK_MAIN();
