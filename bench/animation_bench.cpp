/*
 * Times one animation step over a thousand animators in three benchmarks: state graphs without
 * clips, ten-bone clips, and small one-body clips. Each builds its world, graph and objects before
 * the timed loop, so only setting triggers and calling Animate with a sixtieth of a second is
 * measured. The two clip benchmarks share SwitchedGraph for their two-state graph and
 * AnimateSwitching for the loop. Triggers are staggered across the units so that each frame
 * carries a similar share of state changes. After the loop the world's log is checked, and a
 * logged problem fails the benchmark instead of passing as a time.
 */
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

namespace {

// Gives the "Step" event of the run state a method to call, so event delivery is part of the
// measured work.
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
    // The order matters: the transitions below refer to these parameters by index, idle 0, run 1,
    // attack 2.
    for (const char* trigger : {"idle", "run", "attack"}) {
        graph->parameters.push_back({trigger, engine::AnimatorParameterType::Trigger});
    }
    graph->parameters.push_back({"speed", engine::AnimatorParameterType::Float});
    const int idle = graph->AddState("idle", 1.0f, true);
    const int run = graph->AddState("run", 0.8f, true);
    const int attack = graph->AddState("attack", 0.4f, false);
    graph->states[static_cast<std::size_t>(run)].events.push_back({0.5f, "Step", {}});
    // Leaves the transition's source unset, which makes it start from any state, and fades over
    // 0.1.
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
    // Has no condition, only an exit time, so the attack returns to idle without a trigger.
    engine::AnimatorTransition done;
    done.from = attack;
    done.to = idle;
    done.hasExitTime = true;
    graph->transitions.push_back(done);
    return world.assets.Add(std::move(graph));
}

// The states of this graph get no clips, so the time is that of triggers, transitions and events
// rather than of sampling curves.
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
            // Ten frames reach each unit once, then the trigger changes: frames 0 to 9 send "run",
            // 10 to 19 "attack", 20 to 29 "idle". Frame 13 sends "attack" to units 3, 13, 23 and
            // so on up to 993.
            animators[i]->SetTrigger(triggers[(frame / 10) % 3]);
        }
        system.Animate(1.0f / 60.0f);
        ++frame;
    }
    // Checked outside the timed loop, so reading the log costs the measurement nothing.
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
                // Bones are a degree apart and keys thirty, so no two bones share a rotation
                // curve. Bone 2 at key 3 with phase 45 turns 45 + 90 + 2 = 137 degrees.
                const float angle = phase + static_cast<float>(key * 30 + bone);
                const engine::Quaternion turn = engine::Quaternion::Euler(angle, 0.0f, 0.0f);
                const engine::Vector4 value =
                    property == engine::CurveProperty::Rotation
                        ? engine::Vector4{turn.x, turn.y, turn.z, turn.w}
                        : engine::Vector4{0.0f, 0.1f * static_cast<float>(key), 0.0f, 0.0f};
                // Four keys fall at 0, 1/3, 2/3 and 1, so the last one lands on the clip's length.
                curve.keys.push_back({static_cast<float>(key) / 3.0f, value, {}, {}});
            }
            curve.Prepare();
            clip->curves.push_back(std::move(curve));
        }
    }
    return world.assets.Add(std::move(clip));
}

// Two looping states playing the given clips, cross-faded both ways by a trigger.
engine::AnimatorGraph& SwitchedGraph(engine::World& world, const std::string& name,
                                     engine::MotionClip& first, engine::MotionClip& second,
                                     float fadeDuration) {
    auto graph = std::make_unique<engine::AnimatorGraph>();
    graph->name = name;
    graph->parameters.push_back({"switch", engine::AnimatorParameterType::Trigger});
    const int from = graph->AddState(first.name, first.length, true);
    const int to = graph->AddState(second.name, second.length, true);
    graph->states[static_cast<std::size_t>(from)].clip = first;
    graph->states[static_cast<std::size_t>(to)].clip = second;
    // Both directions wait for parameter 0, the graph's only one, so the caller can send "switch"
    // without knowing which state an animator is in.
    for (const auto& [a, b] : {std::pair{from, to}, std::pair{to, from}}) {
        engine::AnimatorTransition transition;
        transition.from = a;
        transition.to = b;
        transition.conditions.push_back({0, engine::ConditionTest::If, 0.0f});
        transition.duration = fadeDuration;
        graph->transitions.push_back(transition);
    }
    return world.assets.Add(std::move(graph));
}

// Animates the animators a frame a step, one in a hundred and fifty switching each frame.
void AnimateSwitching(benchmark::State& state, engine::World& world,
                      const std::vector<engine::Animator*>& animators) {
    auto& system = engine::AnimationSystem::Of(world);
    int frame = 0;
    for (auto _ : state) {
        // An animator's turn comes every 150 frames, or 2.5 s of animated time. With 1,000
        // animators, offsets 0 to 99 switch seven of them and offsets 100 to 149 six. A fade of
        // 0.25 s lasts 15 of those 150 frames, which is the tenth that is cross-fading at any
        // time.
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

// The cost of sampling clips: 1,000 animators posing ten bones each, a tenth of them
// cross-fading at any time.
void PoseThousandAnimatorsOfTwentyCurves(benchmark::State& state) {
    engine::World world;
    // The phases of 0 and 45 degrees keep the two clips' rotations apart, so a cross-fade blends
    // poses that really differ.
    auto& graph = SwitchedGraph(world, "posed", TenBoneClip(world, "idle", 0.0f),
                                TenBoneClip(world, "walk", 45.0f), 0.25f);
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 1000; ++i) {
        auto& bear = world.CreateObject("Bear");
        for (int bone = 0; bone < 10; ++bone) {
            // The names must equal the curve paths set in TenBoneClip, as the curves find their
            // bones by them.
            world.CreateObject("Bone" + std::to_string(bone), &bear.transform());
        }
        auto& animator = bear.Add<engine::Animator>();
        animator.graph = graph;
        animators.push_back(&animator);
    }
    AnimateSwitching(state, world, animators);
}
BENCHMARK(PoseThousandAnimatorsOfTwentyCurves)->Unit(benchmark::kMicrosecond);

// A cubic curve on "Body" through the given values, evenly spaced over the clip's length.
engine::ClipCurve BodyCurve(engine::CurveProperty property, float length,
                            const std::vector<engine::Vector4>& values) {
    engine::ClipCurve curve;
    curve.path = "Body";
    curve.property = property;
    curve.interpolation = engine::KeyBlend::Cubic;
    for (std::size_t key = 0; key < values.size(); ++key) {
        // Needs at least two values, since one would divide by zero. Five values over 0.6 s get
        // the times 0, 0.15, 0.3, 0.45 and 0.6.
        const float time = length * static_cast<float>(key) / static_cast<float>(values.size() - 1);
        curve.keys.push_back({time, values[key], {}, {}});
    }
    curve.Prepare();
    return curve;
}

// Packs a rotation into the four-component form that curve keys hold, in x, y, z, w order.
engine::Vector4 Turned(float x, float z) {
    const engine::Quaternion turn = engine::Quaternion::Euler(x, 0.0f, z);
    return {turn.x, turn.y, turn.z, turn.w};
}

// The arena's unit: an idle that bobs and breathes and a run that bobs and sways, three
// tracks on the body in all.
engine::AnimatorGraph& BobbingUnitGraph(engine::World& world) {
    using engine::CurveProperty;
    auto idle = std::make_unique<engine::MotionClip>();
    idle->name = "unit idle";
    idle->loop = true;
    // First and last values are equal here and in the other body curves, so the loop closes
    // without a jump.
    idle->curves.push_back(BodyCurve(CurveProperty::Position, 1.0f,
                                     {{0, 0.85f, 0, 0}, {0, 0.91f, 0, 0}, {0, 0.85f, 0, 0}}));
    idle->curves.push_back(
        BodyCurve(CurveProperty::Scale, 1.0f,
                  {{0.82f, 0.78f, 0.82f, 0}, {0.79f, 0.82f, 0.79f, 0}, {0.82f, 0.78f, 0.82f, 0}}));
    auto run = std::make_unique<engine::MotionClip>();
    run->name = "unit run";
    run->length = 0.6f;
    run->loop = true;
    // The body rises twice per cycle, at 0.15 and 0.45 s, while the rotation below sways across
    // and back once, with its middle key at 0.3 s.
    run->curves.push_back(BodyCurve(CurveProperty::Position, 0.6f,
                                    {{0, 0.85f, 0.06f, 0},
                                     {0, 0.97f, 0.06f, 0},
                                     {0, 0.85f, 0.06f, 0},
                                     {0, 0.97f, 0.06f, 0},
                                     {0, 0.85f, 0.06f, 0}}));
    run->curves.push_back(
        BodyCurve(CurveProperty::Rotation, 0.6f, {Turned(14, 5), Turned(14, -5), Turned(14, 5)}));
    return SwitchedGraph(world, "bobbing unit", world.assets.Add(std::move(idle)),
                         world.assets.Add(std::move(run)), 0.15f);
}

// The cost of the arena's animation: 1,000 units posing their body from three curves, one in
// a hundred and fifty switching between idle and run each frame.
void PoseThousandBobbingUnits(benchmark::State& state) {
    engine::World world;
    auto& graph = BobbingUnitGraph(world);
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 1000; ++i) {
        auto& unit = world.CreateObject("Unit");
        // Must carry the path that BodyCurve writes into its curves.
        world.CreateObject("Body", &unit.transform());
        auto& animator = unit.Add<engine::Animator>();
        animator.graph = graph;
        animators.push_back(&animator);
    }
    AnimateSwitching(state, world, animators);
}
BENCHMARK(PoseThousandBobbingUnits)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies the program's main, which runs the benchmarks registered above.
BENCHMARK_MAIN();
