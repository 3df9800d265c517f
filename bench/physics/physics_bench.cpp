/*
 * Measures the physics system piece by piece: whole steps, delivery of contact events alone, and
 * ray casts. Each benchmark fills a fresh Scene with boxes and bodies, and most then run some
 * frames to settle it before timing direct calls on the physics system, which leaves the rest of
 * the world's frame out of the result. The event benchmarks simulate once and then deliver the
 * same contacts repeatedly, so that one Simulate must come before the loop. The ray benchmark also
 * reads the global allocation counter before and after its loop.
 */
#include "allocation_count.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

// Counts contact callbacks, so the event pass has receivers to call.
class ContactCounter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ContactCounter>& t) { t.Extends<engine::Behaviour>(); }
    int calls = 0;
    void OnContactStay(const engine::Contact&) override { ++calls; }
    void OnOverlapStay(engine::Collider&) override { ++calls; }
};

// A repeatable stream of numbers in [0, 1).
class Sequence {
public:
    float Next() {
        // A linear congruential step; the unsigned arithmetic wraps modulo 2^64, which is well
        // defined.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 24 bits, which a float holds exactly, so the largest result is (2^24 - 1)
        // / 2^24 and rounding never yields 1.
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

private:
    std::uint64_t state_ = 12345;
};

// The world must be declared before the physics reference, because members are initialised in
// order and the system is built from the world.
struct Scene {
    engine::World world;
    engine::PhysicsSystem& physics =
        world.AddSystem(std::make_unique<engine::PhysicsSystem>(world));

    // Adds a collider but no rigid body; callers that want a moving box add one to the returned
    // object.
    engine::SceneObject& Box(Vector3 position, Vector3 size, bool trigger = false) {
        engine::SceneObject& object = world.CreateObject("Box");
        object.transform().SetPosition(position);
        auto& box = object.Add<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return object;
    }
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Each frame lasts exactly one physics step of game time.
            world.Frame(engine::Clock::kPhysicsStep);
        }
    }
};

// 1,000 boxes on a floor in a grid, 200 trigger volumes among them.
void BuildRestingBoxes(Scene& scene, int boxes, bool listeners) {
    // The floor is 1 thick and centred at -0.5, so its top lies at 0. Unit boxes centred at 0.5
    // start out just touching it instead of falling.
    scene.Box({0, -0.5f, 0}, {200, 1, 200});
    const int side = 32;
    for (int i = 0; i < boxes; ++i) {
        // Fills rows of 32 at a spacing of 1.5, leaving gaps of 0.5 so that neighbours do not
        // touch. Box 33 is in column 1 of row 1, at x = z = 1.5 × (1 - 16) = -22.5.
        engine::SceneObject& box = scene.Box({1.5f * static_cast<float>(i % side - side / 2), 0.5f,
                                              1.5f * static_cast<float>(i / side - side / 2)},
                                             {1, 1, 1});
        box.Add<engine::RigidBody>();
        if (listeners) {
            box.Add<ContactCounter>();
        }
    }
}

void AddTriggers(Scene& scene, int triggers) {
    const int side = 32;
    for (int i = 0; i < triggers; ++i) {
        // Uses the same grid as the boxes, so each trigger sits over the box of the same index. It
        // spans 0.75 to 1.25 in height and overlaps the top quarter of a box that ends at 1.
        scene.Box({1.5f * static_cast<float>(i % side - side / 2), 1.0f,
                   1.5f * static_cast<float>(i / side - side / 2)},
                  {0.5f, 0.5f, 0.5f}, true);
    }
}

void StepRestingBoxes(benchmark::State& state, bool keepAwake) {
    Scene scene;
    BuildRestingBoxes(scene, 1000, false);
    AddTriggers(scene, 200);
    scene.Settle(250);
    std::vector<engine::RigidBody*> bodies = scene.world.FindComponents<engine::RigidBody>();
    for (auto _ : state) {
        if (keepAwake) {
            // Waking the bodies is setup for the step, so it is kept off the clock.
            state.PauseTiming();
            for (engine::RigidBody* body : bodies) {
                body->WakeUp();
            }
            state.ResumeTiming();
        }
        scene.physics.FixedStep(engine::Clock::kPhysicsStep);
    }
}

void BM_StepThousandRestingBoxesAndTwoHundredTriggers(benchmark::State& state) {
    StepRestingBoxes(state, false);
}
BENCHMARK(BM_StepThousandRestingBoxesAndTwoHundredTriggers)->Unit(benchmark::kMillisecond);

// The same with every body kept awake, so none is skipped as sleeping.
void BM_StepThousandAwakeBoxesAndTwoHundredTriggers(benchmark::State& state) {
    StepRestingBoxes(state, true);
}
BENCHMARK(BM_StepThousandAwakeBoxesAndTwoHundredTriggers)->Unit(benchmark::kMillisecond);

void BM_EventPassFiveHundredTouchingBoxes(benchmark::State& state) {
    Scene scene;
    BuildRestingBoxes(scene, 500, true);
    scene.Settle(100);
    // Leaves a set of touching pairs for the loop to deliver. Nothing is simulated in between, so
    // each pass works on the same pairs.
    scene.physics.Simulate(engine::Clock::kPhysicsStep);
    for (auto _ : state) {
        scene.physics.DeliverContacts();
    }
    state.counters["pairs"] = static_cast<double>(scene.physics.touchingPairCount());
}
BENCHMARK(BM_EventPassFiveHundredTouchingBoxes)->Unit(benchmark::kMicrosecond);

void BM_EventPassFiveHundredTriggerOverlaps(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 500; ++i) {
        // 25 columns by 20 rows, 2 apart. A sphere of radius 0.3 lies wholly inside its own unit
        // trigger and 1.2 short of the next one, so each mover overlaps one trigger.
        const Vector3 at{2.0f * static_cast<float>(i % 25), 0, 2.0f * static_cast<float>(i / 25)};
        scene.Box(at, {1, 1, 1}, true).Add<ContactCounter>();
        engine::SceneObject& mover = scene.world.CreateObject("Mover");
        mover.transform().SetPosition(at);
        mover.Add<engine::SphereCollider>().SetRadius(0.3f);
        mover.Add<engine::RigidBody>().SetKinematic(true);
        // Both the trigger and the mover carry a counter, so either side of a pair has a receiver.
        mover.Add<ContactCounter>();
    }
    scene.Settle(2);
    scene.physics.Simulate(engine::Clock::kPhysicsStep);
    for (auto _ : state) {
        scene.physics.DeliverContacts();
    }
    state.counters["pairs"] = static_cast<double>(scene.physics.touchingPairCount());
}
BENCHMARK(BM_EventPassFiveHundredTriggerOverlaps)->Unit(benchmark::kMicrosecond);

// Level2's courtyard: a floor and 42 walls, with 200 kinematic bodies with trigger spheres
// flying level high above it at 11 units a second, moved by their transforms, as its
// meteorites are.
void BM_StepTwoHundredMovingTriggers(benchmark::State& state) {
    Scene scene;
    scene.Box({0, -0.5f, 0}, {40, 1, 40});
    for (int i = 0; i < 42; ++i) {
        // Seven columns by six rows, x from -18 to 18 and z from -15 to 15. Walls 3 high centred
        // at 1.5 stand on the floor.
        scene.Box({6.0f * static_cast<float>(i % 7) - 18.0f, 1.5f,
                   6.0f * static_cast<float>(i / 7) - 15.0f},
                  {2, 3, 0.5f});
    }
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject& rock = scene.world.CreateObject("Rock");
        rock.transform().SetPosition(
            {1.5f * static_cast<float>(i % 20) - 15.0f, 60.0f, 3.0f * static_cast<float>(i / 20)});
        auto& sphere = rock.Add<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(0.5f);
        auto& body = rock.Add<engine::RigidBody>();
        body.SetKinematic(true);
        body.SetGravity(false);
        movers.push_back(&rock.transform());
    }
    const float step = engine::Clock::kPhysicsStep;
    for (auto _ : state) {
        for (engine::Transform* mover : movers) {
            Vector3 at = mover->position();
            at.x += 11.0f * step;
            // Wraps a mover round to the other side, from 30.1 to -29.9 for example, so the movers
            // stay within the same stretch however many iterations run.
            mover->SetPosition(at.x > 30.0f ? at - Vector3(60.0f, 0, 0) : at);
        }
        scene.physics.FixedStep(step);
    }
}
BENCHMARK(BM_StepTwoHundredMovingTriggers)->Unit(benchmark::kMicrosecond);

void BM_CastRayIntoTwoThousandStaticBoxes(benchmark::State& state) {
    Scene scene;
    Sequence random;
    for (int i = 0; i < 2000; ++i) {
        scene.Box({random.Next() * 200 - 100, random.Next() * 10, random.Next() * 200 - 100},
                  {0.5f + random.Next() * 2, 0.5f + random.Next() * 3, 0.5f + random.Next() * 2});
    }
    scene.Settle(1);
    std::vector<engine::Ray> rays;
    for (int i = 0; i < 256; ++i) {
        // The rays are made before timing starts. Their origins lie between 1 and 9 in height,
        // among the boxes, and the vertical part of the direction is scaled to a fifth, which
        // keeps most rays close to level.
        rays.emplace_back(
            Vector3(random.Next() * 200 - 100, 1.0f + random.Next() * 8, random.Next() * 200 - 100),
            Vector3(random.Next() - 0.5f, (random.Next() - 0.5f) * 0.2f, random.Next() - 0.5f));
    }
    std::size_t next = 0;
    int hits = 0;
    // Read after the scene and rays are built, so their allocations are left out of the figure per
    // cast.
    const std::size_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        engine::RayHit hit;
        hits += scene.physics.CastRay(rays[next], hit) ? 1 : 0;
        // Cycles through the 256 rays, so the result averages over many directions and not one
        // lucky or costly ray.
        next = (next + 1) % rays.size();
    }
    const auto casts = static_cast<double>(state.iterations());
    // The fraction of casts that hit, from 0 to 1, which shows how much of the time went on hits
    // and how much on misses.
    state.counters["hitShare"] = static_cast<double>(hits) / casts;
    state.counters["allocationsPerCast"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / casts;
}
BENCHMARK(BM_CastRayIntoTwoThousandStaticBoxes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
