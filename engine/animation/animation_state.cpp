/*
 * Builds JSON descriptions of what an Animator and a ClipPlayer are doing at the moment. Both read
 * private playback fields and change nothing in the component, and pass their floats and clip
 * handles through StateValue with the caller's writer. An animator reports its parameters and its
 * current and next state; a clip player reports its playing channels and picks one of them as the
 * main clip.
 */
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/state_value.h"

namespace engine {

namespace {

// A negative index means no state and becomes null, so callers can pass next_ without checking for
// a transition.
nlohmann::json StateEntry(const AnimatorGraph& graph, int state, float normalizedTime,
                          FieldWriter& writer) {
    if (state < 0) {
        return nullptr;
    }
    const AnimatorState& info = graph.states[static_cast<std::size_t>(state)];
    return {{"name", info.name},
            {"fullPath", info.fullPath},
            {"normalizedTime", StateValue(normalizedTime, writer)}};
}

} // namespace

nlohmann::json Animator::DescribeState(const Animator& animator, FieldWriter& writer) {
    nlohmann::json parameters = nlohmann::json::object();
    // Before the first evaluation the graph's own defaults are what the animator will start with.
    const AnimatorGraph* current = animator.bound_.Get();
    // values_ is indexed alongside the graph's parameters, so the sizes must agree before the live
    // values are used. Otherwise the graph field supplies the defaults.
    const bool bound = current != nullptr && animator.values_.size() == current->parameters.size();
    if (!bound) {
        current = animator.graph.Get();
    }
    if (current != nullptr) {
        for (std::size_t i = 0; i < current->parameters.size(); ++i) {
            const AnimatorParameter& parameter = current->parameters[i];
            const Value value =
                bound ? animator.values_[i]
                      : Value{parameter.defaultBool, parameter.defaultInt, parameter.defaultFloat};
            // One Value holds a flag, a whole and a number; the declared type decides which one
            // counts. A trigger is reported as a bool, true while it is pending.
            switch (parameter.type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                parameters[parameter.name] = value.flag;
                break;
            case AnimatorParameterType::Int:
                parameters[parameter.name] = value.whole;
                break;
            case AnimatorParameterType::Float:
                parameters[parameter.name] = StateValue(value.number, writer);
                break;
            }
        }
    }
    // Binding alone does not enter a state, so a bound animator can still have a negative state_
    // and reports null for both states.
    const bool running = bound && animator.state_ >= 0;
    return {{"playing", animator.playing_},
            {"parameters", std::move(parameters)},
            {"state", running ? StateEntry(*current, animator.state_, animator.time_, writer)
                              : nlohmann::json(nullptr)},
            {"next", running ? StateEntry(*current, animator.next_, animator.nextTime_, writer)
                             : nlohmann::json(nullptr)}};
}

nlohmann::json ClipPlayer::DescribeState(const ClipPlayer& player, FieldWriter& writer) {
    nlohmann::json channels = nlohmann::json::array();
    const Channel* strongest = nullptr;
    for (const Channel& channel : player.channels_) {
        if (!channel.playing) {
            continue;
        }
        // Compares target weights, not current ones: a clip at 0.1 fading towards 1 beats one at
        // 0.9 fading towards 0. On a tie the earlier channel stays.
        if (strongest == nullptr || channel.targetWeight > strongest->targetWeight) {
            strongest = &channel;
        }
        channels.push_back({{"clip", StateValue(channel.clip, writer)},
                            {"time", StateValue(channel.time, writer)},
                            {"weight", StateValue(channel.weight, writer)}});
    }
    // The clip faded towards (or the only one playing) is the one the player is said to play.
    return {{"playing", strongest != nullptr},
            {"clip",
             strongest != nullptr ? StateValue(strongest->clip, writer) : nlohmann::json(nullptr)},
            {"time", StateValue(strongest != nullptr ? strongest->time : 0.0f, writer)},
            {"channels", std::move(channels)}};
}

} // namespace engine
