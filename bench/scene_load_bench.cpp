// Loading scenes from their text to live objects: 1,000 objects with 3 components each, and
// 100,000 objects at the root, under one parent, or in pairs, loaded and unloaded again.
#include "engine/core/detail/world_hooks.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/test_types.h"

#include <benchmark/benchmark.h>

namespace {

// Ids follow from the index alone, so a crate can name another that is not built yet: 7 gives
// "o7".
std::string IdOf(int index) {
    std::string id = "o";
    id += std::to_string(index);
    return id;
}

// A crate of `count` that refers to the next one and to its own mover.
nlohmann::json Crate(int index, int count) {
    const std::string id = IdOf(index);
    nlohmann::json mover = {{"type", "testkit.TestMover"}, {"velocity", {0, 1, 0}}};
    nlohmann::json counter = {{"type", "testkit.TestKeyCounter"}, {"key", "Space"}};
    nlohmann::json sampler = {{"type", "testkit.TestSampler"},
                              {"count", index},
                              {"text", "crate"},
                              {"offset", {1, 2, 3}},
                              {"numbers", {1, 2, 3}}};
    // Wraps at the end: with a count of 1000, crate 0 refers to "o1" and crate 999 back to "o0".
    // All but the last reference point forward in the text, to objects not yet read. The count
    // must be the number of crates in the scene, or a reference names an id that is not there.
    sampler["other"] = {{"object", IdOf((index + 1) % count)}};
    sampler["mover"] = {{"object", id}};
    nlohmann::json object = {{"id", id}, {"name", "Crate"}, {"tag", "Obstacle"}};
    object["transform"] = {{"position", {index, 0, index % 7}}, {"angles", {0, index % 360, 0}}};
    object["components"] = {mover, counter, sampler};
    return object;
}

std::string SceneText(const nlohmann::json& objects) {
    return nlohmann::json{{"scene", "Crates"}, {"objects", objects}}.dump();
}

std::string ThousandObjects() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) {
        objects.push_back(Crate(i, 1000));
    }
    return SceneText(objects);
}

// Must stay even: ManyObjectsInPairs takes two indices a turn, and an odd count would add one
// crate past the end.
constexpr int kManyObjects = 100000;

std::string ManyRootObjects() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < kManyObjects; ++i) {
        objects.push_back(Crate(i, kManyObjects));
    }
    return SceneText(objects);
}

std::string ManyObjectsUnderOneParent() {
    // The parent has no id or components and comes on top of the crates, so this scene holds
    // 100,001 objects.
    nlohmann::json parent = {{"name", "Crates"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < kManyObjects; ++i) {
        parent["children"].push_back(Crate(i, kManyObjects));
    }
    return SceneText(nlohmann::json::array({parent}));
}

// Half the objects at the root, each with the other half's crate as its one child.
std::string ManyObjectsInPairs() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < kManyObjects; i += 2) {
        nlohmann::json root = Crate(i, kManyObjects);
        // Crate 0 holds crate 1, whose reference goes to crate 2, the root of the next pair, so
        // references cross between the small trees.
        root["children"] = nlohmann::json::array({Crate(i + 1, kManyObjects)});
        objects.push_back(root);
    }
    return SceneText(objects);
}

// One world serves all the iterations of a run, so each Load needs an unload after it, or the
// crates of earlier rounds pile up under the same ids.
struct LoadingWorld {
    LoadingWorld() {
        testkit::RegisterTestTypes(world.types);
        engine::InstallEngine(world, {});
    }
    // Parsing the text, building the objects and starting the scene all count towards the measured
    // time. The returned scene must not be used once it has been unloaded.
    engine::Scene& Load(const std::string& text) {
        const nlohmann::json data = engine::ParseJsonText(text, "Crates.scene.json");
        engine::Scene& scene = engine::ReadSceneData(world, data, "Crates.scene.json", "Crates");
        engine::StartScene(world, scene);
        benchmark::DoNotOptimize(scene.roots().data());
        return scene;
    }
    engine::World world;
};

void BM_LoadThousandObjectScene(benchmark::State& state) {
    LoadingWorld loading;
    // Built before the loop, so making the JSON text is not measured.
    const std::string text = ThousandObjects();
    for (auto _ : state) {
        engine::Scene& scene = loading.Load(text);
        // Only loading is timed here, but the unload still has to run so that the next round
        // starts without these crates.
        state.PauseTiming();
        engine::detail::WorldHooks::UnloadScene(loading.world, scene);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

// Unloading is timed too: it is where objects are taken out of their lists one by one.
void BM_LoadAndUnload(benchmark::State& state, std::string (*makeText)()) {
    LoadingWorld loading;
    const std::string text = makeText();
    for (auto _ : state) {
        engine::detail::WorldHooks::UnloadScene(loading.world, loading.Load(text));
    }
    // The crates of one round times the rounds, giving crates a second; the single parent of the
    // one-parent scene is not counted.
    state.SetItemsProcessed(state.iterations() * kManyObjects);
}
BENCHMARK_CAPTURE(BM_LoadAndUnload, RootObjects100k, ManyRootObjects)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAndUnload, UnderOneParent100k, ManyObjectsUnderOneParent)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAndUnload, InPairs100k, ManyObjectsInPairs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
