#pragma once

#include "engine/animation/animator_graph.h"
#include "engine/animation/clip_mixer.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class Animator;

// What a state behaviour hears when the animator leaves its state.
struct AnimatorStateEvent {
    Animator& animator;
    std::string stateName;
    std::string fullPath; // "Base Layer.<state>"
    float normalizedTime;
};

// Runs an animator graph on its object: parameters, the current state, transitions, state
// events and state behaviours. The animation system evaluates it once a frame and then poses
// the object's tree from the clips of the states it is in, cross-fading through transitions.
class Animator : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Animator>& t);
    static nlohmann::json DescribeState(const Animator& animator, FieldWriter& writer);

    Ref<AnimatorGraph> graph;
    float speed = 1.0f;

    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);

    // Jumps to the state at once (leaving the current one) and resumes playback.
    void Play(const std::string& stateName);
    // Holds the animator where it is until the next Play.
    void StopPlayback();
    bool playing() const { return playing_; }
    bool inTransition() const { return next_ >= 0; }

    // Empty before the first evaluation and without a graph.
    std::string CurrentStateName() const;
    // Grows past 1 as a state keeps playing; a looping state's whole part counts its loops.
    float stateTime() const { return time_; }

private:
    friend class AnimationSystem;
    void OnLive() override;
    void OnRetire() override;
    // One step of deltaSeconds of game time, then the pose; the animation system calls it.
    void Evaluate(float deltaSeconds);

    struct Value {
        bool flag = false;
        int whole = 0;
        float number = 0.0f;
    };

    const AnimatorGraph* Bind();
    void Rebind(const AnimatorGraph& current);
    // Returns false when a callback destroyed the animator.
    bool Step(const AnimatorGraph& current, float deltaSeconds);
    void WritePose(const AnimatorGraph& current);
    void BindClips(const AnimatorGraph& current);
    void SampleState(const AnimatorGraph& current, int state, float normalizedTime, float weight);
    Value* FindValue(const std::string& name, std::initializer_list<AnimatorParameterType> types);
    bool ConditionsHold(const AnimatorGraph& current, const AnimatorTransition& transition) const;
    // waitsOnTime: some transition it looked at needs an exit time, so time alone may change
    // the choice.
    const AnimatorTransition* ChooseTransition(const AnimatorGraph& current,
                                               bool& waitsOnTime) const;
    void Take(const AnimatorGraph& current, const AnimatorTransition& transition);
    void Enter(int state);
    // Returns false when an event handler took the animator out of this state.
    bool Advance(const AnimatorGraph& current, int state, float& time, bool& fresh, float step);
    bool PassEvents(const AnimatorState& info, int state, float from, float to, bool includeFrom);
    void Leave(const AnimatorGraph& current, int state, float normalizedTime);

    Ref<AnimatorGraph> bound_;
    std::vector<Value> values_;
    int state_ = -1;
    float time_ = 0.0f;
    bool fresh_ = false; // events at the state's very start are still due
    int next_ = -1;      // target of the running transition
    float nextTime_ = 0.0f;
    bool nextFresh_ = false;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
    bool playing_ = true;
    // The latest choice of transition found none and waited on no exit time: until a parameter
    // or the state changes, choosing again would find none.
    bool choiceSettled_ = false;
    ClipMixer mixer_;
    std::vector<int> stateBindings_; // each state's clip in the mixer, or -1; empty until bound
    bool clipsBound_ = false;
};

} // namespace engine
