#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

namespace {

class Footsteps : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Footsteps>& t) {
        t.Extends<engine::Behaviour>();
        t.Method("Step", &Footsteps::Step);
    }
    int steps = 0;
    void Step() { ++steps; }
};

// A unit's graph: three looping states reached by triggers from any state, and an attack
// that runs out into idle.
engine::AnimatorGraph& UnitGraph(engine::World& world) {
    auto graph = std::make_unique<engine::AnimatorGraph>();
    graph->name = "unit";
    for (const char* trigger : {"idle", "run", "attack"}) {
        graph->parameters.push_back({trigger, engine::AnimatorParameterType::Trigger});
    }
    graph->parameters.push_back({"speed", engine::AnimatorParameterType::Float});
    const int idle = graph->AddState("idle", 1.0f, true);
    const int run = graph->AddState("run", 0.8f, true);
    const int attack = graph->AddState("attack", 0.4f, false);
    graph->states[static_cast<std::size_t>(run)].events.push_back({0.5f, "Step", {}});
    const auto byTrigger = [&](int to, int parameter) {
        engine::AnimatorTransition transition;
        transition.to = to;
        transition.conditions.push_back({parameter, engine::ConditionTest::If, 0.0f});
        transition.duration = 0.1f;
        graph->transitions.push_back(transition);
    };
    byTrigger(idle, 0);
    byTrigger(run, 1);
    byTrigger(attack, 2);
    engine::AnimatorTransition done;
    done.from = attack;
    done.to = idle;
    done.hasExitTime = true;
    graph->transitions.push_back(done);
    return world.assets.Add(std::move(graph));
}

void EvaluateThousandAnimators(benchmark::State& state) {
    engine::World world;
    auto& system = engine::AnimationSystem::Of(world);
    auto& graph = UnitGraph(world);
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 1000; ++i) {
        auto& unit = world.CreateObject("Unit");
        unit.Add<Footsteps>();
        auto& animator = unit.Add<engine::Animator>();
        animator.graph = graph;
        animators.push_back(&animator);
    }
    const char* triggers[] = {"run", "attack", "idle"};
    int frame = 0;
    for (auto _ : state) {
        // A tenth of the units change state each frame, as in a busy battle.
        for (std::size_t i = static_cast<std::size_t>(frame % 10); i < animators.size(); i += 10) {
            animators[i]->SetTrigger(triggers[(frame / 10) % 3]);
        }
        system.Animate(1.0f / 60.0f);
        ++frame;
    }
    if (world.log.CountOf(engine::LogLevel::Error) > 0) {
        state.SkipWithError(world.log.lines().front().text.c_str());
    }
}
BENCHMARK(EvaluateThousandAnimators)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
