// Frame dispatch against a plain virtual loop, and instancing a template.
#include "engine/core/detail/world_hooks.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The same small piece of work for both loops.
inline void Work(float& value) {
    // The value climbs from 1 towards 500, where 0.999 × 500 + 0.5 gives 500 again, so it never
    // overflows or decays to a denormal however long the loop runs.
    value = value * 0.999f + 0.5f;
}

class Spinner : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Spinner>& t) { t.Extends<engine::Behaviour>(); }
    float value = 1.0f;
    void OnFrame() override { Work(value); }
};

void BM_OnFrameDispatch(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.CreateObject("Spinner").Add<Spinner>();
    }
    world.Frame(1.0f / 60.0f); // runs the OnBegins
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
    }
    // Counts one item per behaviour per iteration, as the bare loop does, so the two rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OnFrameDispatch)->Arg(10000);

// The same objects, called through a plain virtual call with none of the frame around it.
void BM_BareVirtualLoop(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Behaviour*> spinners;
    for (int i = 0; i < state.range(0); ++i) {
        // The world owns the spinners and the vector only borrows them. No frame is ever run here,
        // so OnFrame is reached through these pointers alone.
        spinners.push_back(&world.CreateObject("Spinner").Add<Spinner>());
    }
    for (auto _ : state) {
        for (engine::Behaviour* spinner : spinners) {
            spinner->OnFrame();
        }
        // Makes the compiler treat the stored values as observed, so it cannot drop the writes or
        // merge them across iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(10000);

// Gives the template object references as well as plain numbers to copy.
class Part : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Part>& t) {
        t.Extends<engine::Behaviour>();
        t.Field("next", &Part::next);
        t.Field("weight", &Part::weight);
    }
    engine::Ref<engine::SceneObject> next;
    float weight = 1.0f;
};

// A 20-object template with 40 components besides the transforms.
void BM_InstantiateTemplate(benchmark::State& state) {
    engine::World world;
    // The root has no parent and the other 19 objects hang directly under it, so the hierarchy is
    // flat.
    engine::SceneObject& root =
        engine::detail::WorldHooks::CreateDormantObject(world, world.templates(), "Root", nullptr);
    engine::SceneObject* previous = &root;
    std::vector<engine::SceneObject*> objects{&root};
    for (int i = 1; i < 20; ++i) {
        objects.push_back(&engine::detail::WorldHooks::CreateDormantObject(
            world, world.templates(), "Part", &root.transform()));
    }
    // Links the objects into a chain backwards: the root's next is the root itself, the second
    // object's is the root, the third's is the second. Two components on each of 20 objects make
    // the 40.
    for (engine::SceneObject* object : objects) {
        object->Add<Part>().next = engine::Ref<engine::SceneObject>(previous);
        object->Add<Spinner>();
        previous = object;
    }
    for (auto _ : state) {
        engine::SceneObject& copy = world.Instantiate(root);
        benchmark::DoNotOptimize(&copy);
        // Destroying the copy is part of the measured time. Without it the copies would pile up in
        // the world from one iteration to the next.
        engine::detail::WorldHooks::DestroyNow(world, &copy);
    }
}
BENCHMARK(BM_InstantiateTemplate);

} // namespace

BENCHMARK_MAIN();
