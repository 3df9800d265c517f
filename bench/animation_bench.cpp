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

// A clip of 20 cubic curves on ten bones: each bone's position and rotation, four keys each.
engine::MotionClip& TenBoneClip(engine::World& world, const std::string& name, float phase) {
    auto clip = std::make_unique<engine::MotionClip>();
    clip->name = name;
    clip->length = 1.0f;
    clip->loop = true;
    for (int bone = 0; bone < 10; ++bone) {
        for (const auto property :
             {engine::CurveProperty::Position, engine::CurveProperty::Rotation}) {
            engine::ClipCurve curve;
            curve.path = "Bone" + std::to_string(bone);
            curve.property = property;
            curve.interpolation = engine::KeyBlend::Cubic;
            for (int key = 0; key < 4; ++key) {
                const float angle = phase + static_cast<float>(key * 30 + bone);
                const engine::Quaternion turn = engine::Quaternion::Euler(angle, 0.0f, 0.0f);
                const engine::Vector4 value =
                    property == engine::CurveProperty::Rotation
                        ? engine::Vector4{turn.x, turn.y, turn.z, turn.w}
                        : engine::Vector4{0.0f, 0.1f * static_cast<float>(key), 0.0f, 0.0f};
                curve.keys.push_back({static_cast<float>(key) / 3.0f, value, {}, {}});
            }
            curve.Prepare();
            clip->curves.push_back(std::move(curve));
        }
    }
    return world.assets.Add(std::move(clip));
}

// Two looping states with clips of 20 curves, cross-faded by a trigger.
engine::AnimatorGraph& PosedGraph(engine::World& world) {
    auto graph = std::make_unique<engine::AnimatorGraph>();
    graph->name = "posed";
    graph->parameters.push_back({"switch", engine::AnimatorParameterType::Trigger});
    const int idle = graph->AddState("idle", 1.0f, true);
    const int walk = graph->AddState("walk", 1.0f, true);
    graph->states[static_cast<std::size_t>(idle)].clip = TenBoneClip(world, "idle", 0.0f);
    graph->states[static_cast<std::size_t>(walk)].clip = TenBoneClip(world, "walk", 45.0f);
    for (const auto& [from, to] : {std::pair{idle, walk}, std::pair{walk, idle}}) {
        engine::AnimatorTransition transition;
        transition.from = from;
        transition.to = to;
        transition.conditions.push_back({0, engine::ConditionTest::If, 0.0f});
        transition.duration = 0.25f;
        graph->transitions.push_back(transition);
    }
    return world.assets.Add(std::move(graph));
}

// The cost of sampling clips: 1,000 animators posing ten bones each, a tenth of them
// cross-fading at any time.
void PoseThousandAnimatorsOfTwentyCurves(benchmark::State& state) {
    engine::World world;
    auto& system = engine::AnimationSystem::Of(world);
    auto& graph = PosedGraph(world);
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 1000; ++i) {
        auto& bear = world.CreateObject("Bear");
        for (int bone = 0; bone < 10; ++bone) {
            world.CreateObject("Bone" + std::to_string(bone), &bear.transform());
        }
        auto& animator = bear.Add<engine::Animator>();
        animator.graph = graph;
        animators.push_back(&animator);
    }
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = static_cast<std::size_t>(frame % 150); i < animators.size();
             i += 150) {
            animators[i]->SetTrigger("switch");
        }
        system.Animate(1.0f / 60.0f);
        ++frame;
    }
    if (world.log.CountOf(engine::LogLevel::Warning) > 0) {
        state.SkipWithError(world.log.lines().front().text.c_str());
    }
}
BENCHMARK(PoseThousandAnimatorsOfTwentyCurves)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
