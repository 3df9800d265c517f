// Level2 headless, by itself and with two hundred meteorites in flight above the courtyard: one
// frame, and its real-time factor (1/60 s over the time a frame takes).
#include "app/runner.h"
#include "bench/headless_play.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/renderer.h"
#include "world/meteorite.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Level2FrameWithMeteoritesInFlight(benchmark::State& state) {
    const std::unique_ptr<engine::World> world = bench_support::LoadedWorld("Level2");
    engine::SceneObject* burst = world->FindTemplate("MeteoriteBurst");
    if (burst == nullptr) {
        state.SkipWithError("no MeteoriteBurst template");
        return;
    }
    // Like the level's own, without their removal, high and level so they stay in flight
    // through the run while the shower keeps dropping more.
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& rock = world->CreateObject("Meteorite");
        rock.transform().SetPosition(
            {static_cast<float>(i % 20) * 1.5f - 15.0f, 60.0f, static_cast<float>(i / 20) * 3.0f});
        rock.transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        auto& sphere = rock.Add<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(0.5f);
        auto& flight = rock.Add<Meteorite>();
        flight.speed = 11.0f;
        flight.hitEffectPrefabs.emplace_back(burst);
        rock.Get<engine::RigidBody>()->SetKinematic(true);
        rock.Get<engine::RigidBody>()->SetGravity(false);
        rock.Add<engine::MeshRenderer>().mesh = engine::PrimitiveMesh::Sphere;
    }
    bench_support::StepFrameEachIteration(state, *world, game_app::RunPlan{});
}
// The level by itself, and with two hundred meteorites more in flight.
BENCHMARK(BM_Level2FrameWithMeteoritesInFlight)
    ->Arg(0)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
