// Loading a scene of 1,000 objects with 3 components each, from its text to live objects.
#include "engine/core/world.h"
#include "engine/install/install.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/test_types.h"

#include <benchmark/benchmark.h>

namespace {

std::string IdOf(int index) {
    std::string id = "o";
    id += std::to_string(index);
    return id;
}

std::string ThousandObjects() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) {
        const std::string id = IdOf(i);
        nlohmann::json mover = {{"type", "testkit.TestMover"}, {"velocity", {0, 1, 0}}};
        nlohmann::json counter = {{"type", "testkit.TestKeyCounter"}, {"key", "Space"}};
        nlohmann::json sampler = {{"type", "testkit.TestSampler"},
                                  {"count", i},
                                  {"text", "crate"},
                                  {"offset", {1, 2, 3}},
                                  {"numbers", {1, 2, 3}}};
        sampler["other"] = {{"object", IdOf((i + 1) % 1000)}};
        sampler["mover"] = {{"object", id}};
        nlohmann::json object = {{"id", id}, {"name", "Crate"}, {"tag", "Obstacle"}};
        object["transform"] = {{"position", {i, 0, i % 7}}, {"angles", {0, i % 360, 0}}};
        object["components"] = {mover, counter, sampler};
        objects.push_back(object);
    }
    return nlohmann::json{{"scene", "Crates"}, {"objects", objects}}.dump();
}

void BM_LoadThousandObjectScene(benchmark::State& state) {
    engine::World world;
    testkit::RegisterTestTypes(world.types);
    engine::InstallEngine(world, {});
    const std::string text = ThousandObjects();
    for (auto _ : state) {
        const nlohmann::json data = engine::ParseJsonText(text, "Crates.scene.json");
        engine::Scene& scene = engine::ReadSceneData(world, data, "Crates.scene.json", "Crates");
        engine::StartScene(world, scene);
        benchmark::DoNotOptimize(scene.roots().data());
        state.PauseTiming();
        world.UnloadScene(scene);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
