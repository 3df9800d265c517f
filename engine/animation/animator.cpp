/*
 * Runs an animation state machine for one object. Each frame Evaluate binds the graph, Step moves
 * the current state and any blend target forward, fires their events and chooses transitions, and
 * WritePose then samples the clips into the mixer. Parameters set between frames live in values_,
 * which parallels the graph's parameter list, and they drive the choice of transitions. Events and
 * leave callbacks can call back into this object or destroy it, so the code after them checks a
 * handle or touches no member.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/detail/animation_hooks.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("graph", &Animator::graph);
    t.Field("speed", &Animator::speed);
    t.State(&Animator::DescribeState);
}

// Of adds the system on first use, so a world gets one as soon as an animator goes live.
void Animator::OnLive() {
    detail::AnimationHooks::Add(AnimationSystem::Of(world()), *this);
}

void Animator::OnRetire() {
    // Looks the system up without creating it: if there is none, there is no entry to remove.
    if (AnimationSystem* system = world().GetSystem<AnimationSystem>()) {
        detail::AnimationHooks::Remove(*system, *this);
    }
}

// ---- parameters ----

const AnimatorGraph* Animator::Bind() {
    const AnimatorGraph* current = graph.Get();
    // Compares the resolved graphs, so a change to the graph field takes effect at the next
    // parameter access, Play or Evaluate. While the field resolves to nothing, the old binding and
    // its values stay as they are.
    if (current != nullptr && bound_.Get() != current) {
        Rebind(*current);
    }
    return current;
}

// Starts over for a new graph. State and parameter indices refer to one particular graph, so none
// may survive the change. The transition timers can keep old numbers because they are read only
// while next_ is not negative.
void Animator::Rebind(const AnimatorGraph& current) {
    bound_ = graph;
    values_.clear();
    for (const AnimatorParameter& parameter : current.parameters) {
        values_.push_back({parameter.defaultBool, parameter.defaultInt, parameter.defaultFloat});
    }
    // Makes the next Step enter the graph's default state.
    state_ = -1;
    time_ = 0.0f;
    next_ = -1;
    // A new graph also resumes an animator that had been stopped.
    playing_ = true;
    choiceSettled_ = false;
    mixer_.Clear();
    clipsBound_ = false;
}

// Returns a pointer into values_, or null with a warning when there is no graph, no such name or
// no matching type. The pointer holds only until the next rebinding, which refills the vector, so
// callers use it at once.
Animator::Value* Animator::FindValue(const std::string& name,
                                     std::initializer_list<AnimatorParameterType> types) {
    const AnimatorGraph* current = Bind();
    if (current == nullptr) {
        world().log.Warning("Animator of '" + object().Path() + "' has no graph.");
        return nullptr;
    }
    // The value handed out may be changed.
    choiceSettled_ = false;
    const int index = current->FindParameter(name);
    if (index >= 0) {
        for (const AnimatorParameterType type : types) {
            if (current->parameters[static_cast<std::size_t>(index)].type == type) {
                return &values_[static_cast<std::size_t>(index)];
            }
        }
    }
    world().log.Warning("Parameter '" + name + "' does not exist.");
    return nullptr;
}

// The flag stays set until a transition that tests it is taken or ResetTrigger clears it, however
// many frames that takes.
void Animator::SetTrigger(const std::string& name) {
    if (Value* value = FindValue(name, {AnimatorParameterType::Trigger})) {
        value->flag = true;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (Value* value = FindValue(name, {AnimatorParameterType::Trigger})) {
        value->flag = false;
    }
}

void Animator::SetBool(const std::string& name, bool flag) {
    if (Value* value =
            FindValue(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger})) {
        value->flag = flag;
    }
}

// Not const, because the lookup may bind the graph first. Reading a trigger this way does not
// consume it.
bool Animator::GetBool(const std::string& name) {
    const Value* value =
        FindValue(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
    return value != nullptr && value->flag;
}

void Animator::SetInteger(const std::string& name, int whole) {
    if (Value* value = FindValue(name, {AnimatorParameterType::Int})) {
        value->whole = whole;
    }
}

// 0 is also the answer when the lookup fails, so it does not prove that the parameter exists.
int Animator::GetInteger(const std::string& name) {
    const Value* value = FindValue(name, {AnimatorParameterType::Int});
    return value != nullptr ? value->whole : 0;
}

void Animator::SetFloat(const std::string& name, float number) {
    if (Value* value = FindValue(name, {AnimatorParameterType::Float})) {
        value->number = number;
    }
}

float Animator::GetFloat(const std::string& name) {
    const Value* value = FindValue(name, {AnimatorParameterType::Float});
    return value != nullptr ? value->number : 0.0f;
}

// ---- playback ----

std::string Animator::CurrentStateName() const {
    // Reads the graph that state_ belongs to, not the graph field, which may already name another
    // one. During a blend this is still the state being left.
    const AnimatorGraph* current = bound_.Get();
    if (current == nullptr || state_ < 0) {
        return {};
    }
    return current->states[static_cast<std::size_t>(state_)].name;
}

// Jumps to the state without a blend and drops any transition under way. Playing the current state
// restarts it from 0 and also reports it as left.
void Animator::Play(const std::string& stateName) {
    const AnimatorGraph* current = Bind();
    if (current == nullptr) {
        world().log.Warning("Animator of '" + object().Path() + "' has no graph.");
        return;
    }
    const int target = current->FindState(stateName);
    if (target < 0) {
        world().log.Warning("State '" + stateName + "' does not exist.");
        return;
    }
    // Saved first because Enter overwrites both, while Leave has to report the old state and the
    // time it reached.
    const int leaving = state_;
    const float leftAt = time_;
    next_ = -1;
    Enter(target);
    playing_ = true;
    // Comes last: the callbacks see the new state already in place, and as they may destroy this
    // animator no member is used afterwards.
    if (leaving >= 0) {
        Leave(*current, leaving, leftAt);
    }
}

// Keeps state and time, and Evaluate does nothing from here on. Play or the binding of another
// graph starts it again.
void Animator::StopPlayback() {
    playing_ = false;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0.0f;
    // Lets the first Advance include the starting time itself, so an event at 0 fires.
    fresh_ = true;
    choiceSettled_ = false;
}

void Animator::Evaluate(float deltaSeconds) {
    const AnimatorGraph* current = Bind();
    // A graph without states has no default state to enter, and Step would index an empty list.
    if (current == nullptr || !playing_ || current->states.empty()) {
        return;
    }
    // Step answers false when the animator is gone, so state_ is read only after that. It can be
    // -1 again if a handler caused a rebinding.
    if (Step(*current, deltaSeconds) && state_ >= 0) {
        WritePose(*current);
    }
}

// Event handlers and state behaviours may destroy the animator: the handle is read only after
// they ran, and Advance answering true means that none did.
bool Animator::Step(const AnimatorGraph& current, float deltaSeconds) {
    const Ref<Animator> self(this);
    if (state_ < 0) {
        Enter(current.defaultState);
    }
    const float step = deltaSeconds * speed;
    // False means either that the animator was destroyed or that a handler moved it to another
    // state. In the second case this frame's stepping ends but the pose is still written.
    if (!Advance(current, state_, time_, fresh_, step)) {
        return static_cast<bool>(self);
    }
    if (next_ >= 0) {
        // Copied because an event handler may change next_ during the call.
        const int target = next_;
        if (!Advance(current, target, nextTime_, nextFresh_, step)) {
            return static_cast<bool>(self);
        }
        // A handler that plays the target state itself clears next_, yet Advance answers true
        // because that state is still active. The blend is over then, and the code below would
        // copy the -1 into state_.
        if (next_ != target) {
            return true;
        }
        // Counts in seconds scaled by the animator's speed: a duration of 0.25 at speed 2 takes
        // 0.125 seconds.
        transitionElapsed_ += step;
        if (transitionElapsed_ >= transitionDuration_) {
            const int leaving = state_;
            const float leftAt = time_;
            // The target keeps the time it reached during the blend instead of restarting through
            // Enter. choiceSettled_ is already false here, since a transition starts only while it
            // is false and a blend does not set it.
            state_ = next_;
            time_ = nextTime_;
            fresh_ = nextFresh_;
            next_ = -1;
            Leave(current, leaving, leftAt);
            return static_cast<bool>(self);
        }
        return true;
    }
    // An earlier search found nothing, and neither a parameter nor the state has been touched
    // since, so the same search would fail again.
    if (choiceSettled_) {
        return true;
    }
    bool waitsOnTime = false;
    if (const AnimatorTransition* transition = ChooseTransition(current, waitsOnTime)) {
        Take(current, *transition);
        return static_cast<bool>(self);
    }
    // Conditions depend on values_ alone, and handing out a value clears the flag. A transition
    // with an exit time can become due just by time passing, so then the search is repeated every
    // frame.
    choiceSettled_ = !waitsOnTime;
    return true;
}

namespace {

// Where in its clip a state stands at its normalised time: wrapped when it loops, held at the
// end when it does not.
float ClipSeconds(const AnimatorState& state, float normalizedTime) {
    // At 2.25 a looping state stands at 0.25 of its clip, while the other kind stays at 1, its
    // last moment.
    const float share = state.loop ? normalizedTime - std::floor(normalizedTime)
                                   : std::clamp(normalizedTime, 0.0f, 1.0f);
    const MotionClip* clip = state.clip.Get();
    return clip != nullptr ? share * clip->length : 0.0f;
}

} // namespace

// Clips are bound on the first pose, when the tree below holds its rest values.
void Animator::WritePose(const AnimatorGraph& current) {
    if (!clipsBound_) {
        BindClips(current);
    }
    if (mixer_.empty()) {
        return;
    }
    // The division has a positive divisor, because Take sets next_ only for a duration above 0. At
    // 0.1 of 0.4 the target weighs 0.25 and the state being left 0.75.
    const float blend =
        next_ >= 0 ? std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f) : 0.0f;
    // With one state at full weight the mixing pass is skipped. A state without a clip has no
    // binding to write and takes the longer way below.
    if (blend == 0.0f && stateBindings_[static_cast<std::size_t>(state_)] >= 0) {
        const AnimatorState& info = current.states[static_cast<std::size_t>(state_)];
        mixer_.WriteOnly(stateBindings_[static_cast<std::size_t>(state_)],
                         ClipSeconds(info, time_));
        return;
    }
    mixer_.Begin();
    SampleState(current, state_, time_, 1.0f - blend);
    if (next_ >= 0) {
        SampleState(current, next_, nextTime_, blend);
    }
    mixer_.Write();
}

void Animator::BindClips(const AnimatorGraph& current) {
    // Set even if no state has a clip, so the search is not repeated every frame. Rebind clears
    // it.
    clipsBound_ = true;
    // One entry per state index, with -1 for a state that has no clip.
    stateBindings_.assign(current.states.size(), -1);
    for (std::size_t i = 0; i < current.states.size(); ++i) {
        if (MotionClip* clip = current.states[i].clip.Get()) {
            stateBindings_[i] = mixer_.Bind(object(), *clip);
        }
    }
}

void Animator::SampleState(const AnimatorGraph& current, int state, float normalizedTime,
                           float weight) {
    const int binding = stateBindings_[static_cast<std::size_t>(state)];
    const AnimatorState& info = current.states[static_cast<std::size_t>(state)];
    if (binding < 0) {
        return;
    }
    mixer_.Add(binding, ClipSeconds(info, normalizedTime), weight);
}

// Moves one state forward by step seconds and fires the events it passes. Time is normalised, 1
// being one full length: 0.1 seconds at state speed 2 and length 4 adds 0.05. It is not wrapped,
// so a looping state counts on past 1.
bool Animator::Advance(const AnimatorGraph& current, int state, float& time, bool& fresh,
                       float step) {
    const AnimatorState& info = current.states[static_cast<std::size_t>(state)];
    const float from = time;
    const float to = from + step * info.speed / info.length;
    // time and fresh refer to members, so they are copied and updated before any handler can run;
    // afterwards the animator may no longer exist.
    const bool includeFrom = fresh;
    time = to;
    fresh = false;
    // A state that runs backwards passes no events.
    return info.events.empty() || to < from || PassEvents(info, state, from, to, includeFrom);
}

// Apart from Advance, which runs for every state every frame while few states have events.
bool Animator::PassEvents(const AnimatorState& info, int state, float from, float to,
                          bool includeFrom) {
    // A looping state passes each event once per loop.
    const Ref<Animator> self(this);
    const int lastLoop = info.loop ? static_cast<int>(std::floor(to)) : 0;
    // Visits each loop the step touches: from 0.9 to 2.1 an event at 0.5 is tried at 0.5, 1.5 and
    // 2.5, and only 1.5 fires. A state that does not loop tries its events once, at their own
    // times.
    for (int loop = info.loop ? static_cast<int>(std::floor(from)) : 0; loop <= lastLoop; ++loop) {
        for (const AnimatorEvent& event : info.events) {
            const float at = static_cast<float>(loop) + event.time;
            // The start is excluded and the end included, so an event exactly on a frame border
            // fires in one of the two frames, not both. A fresh state has no earlier frame and
            // includes its start.
            const bool passed = (at > from || (includeFrom && at == from)) && at <= to;
            if (!passed) {
                continue;
            }
            object().Call(event.message, event.argument, MessageReceiver::Required);
            // The handle comes first, since state_ cannot be read once the animator is gone. If a
            // handler switched to another state, the remaining events of this one are dropped.
            if (!self || (state != state_ && state != next_)) {
                return false;
            }
        }
    }
    return true;
}

// All conditions must hold, so an empty list holds at once; ChooseTransition gives such
// transitions an exit time.
bool Animator::ConditionsHold(const AnimatorGraph& current,
                              const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const Value& value = values_[static_cast<std::size_t>(condition.parameter)];
        // Only the tests on numbers read the parameter's type: the tests on flags, by far the
        // most common, skip a look-up in the graph.
        const auto number = [&] {
            return current.parameters[static_cast<std::size_t>(condition.parameter)].type ==
                           AnimatorParameterType::Int
                       ? static_cast<float>(value.whole)
                       : value.number;
        };
        bool holds = false;
        switch (condition.mode) {
        case ConditionTest::If:
            holds = value.flag;
            break;
        case ConditionTest::IfNot:
            holds = !value.flag;
            break;
        case ConditionTest::Greater:
            // The comparisons are strict: a value equal to the threshold satisfies neither Greater
            // nor Less.
            holds = number() > condition.threshold;
            break;
        case ConditionTest::Less:
            holds = number() < condition.threshold;
            break;
        case ConditionTest::Equals:
            holds = number() == condition.threshold;
            break;
        case ConditionTest::NotEqual:
            holds = number() != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Transitions from any state come first; neither kind re-enters the state it would leave
// unless it names that state as its own source.
const AnimatorTransition* Animator::ChooseTransition(const AnimatorGraph& current,
                                                     bool& waitsOnTime) const {
    // Two passes over the same list: within each, the first transition in graph order that is due
    // and holds wins.
    for (const bool fromAny : {true, false}) {
        for (const AnimatorTransition& transition : current.transitions) {
            const bool matches = fromAny ? transition.from == AnimatorTransition::kAnyState
                                         : transition.from == state_;
            // While its condition stays true, a transition from any state would otherwise restart
            // its own target again and again.
            if (!matches || (fromAny && transition.to == state_)) {
                continue;
            }
            // Without conditions a transition waits for the end of its state.
            const bool needsExitTime = transition.hasExitTime || transition.conditions.empty();
            const float exitTime = transition.hasExitTime ? transition.exitTime : 1.0f;
            // Set even when the exit time has passed and the conditions then fail, so the choice
            // stays unsettled while such a transition is around.
            waitsOnTime = waitsOnTime || needsExitTime;
            // Because time_ keeps growing over loops, an exit time of 0.75 stays reached in the
            // second loop and the transition then waits on its conditions alone.
            if (needsExitTime && time_ < exitTime) {
                continue;
            }
            if (ConditionsHold(current, transition)) {
                return &transition;
            }
        }
    }
    return nullptr;
}

// Starts the chosen transition, first using up the triggers it tested so that they do not fire
// another one. Triggers it did not test stay set.
void Animator::Take(const AnimatorGraph& current, const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (current.parameters[static_cast<std::size_t>(condition.parameter)].type ==
            AnimatorParameterType::Trigger) {
            values_[static_cast<std::size_t>(condition.parameter)].flag = false;
        }
    }
    // state_ stays the old state during a blend and Leave waits until the blend ends. Step chooses
    // no further transition until then.
    if (transition.duration > 0.0f) {
        next_ = transition.to;
        nextTime_ = 0.0f;
        nextFresh_ = true;
        transitionElapsed_ = 0.0f;
        transitionDuration_ = transition.duration;
        return;
    }
    // Without a duration the switch is immediate, in the same order as in Play: save, enter, then
    // report the leaving.
    const int leaving = state_;
    const float leftAt = time_;
    Enter(transition.to);
    Leave(current, leaving, leftAt);
}

namespace {

bool TypeIsNamed(const TypeInfo& type, const std::vector<std::string>& names) {
    // Walks up the base types, so a graph that names a base type also reaches the behaviours
    // derived from it.
    for (const TypeInfo* at = &type; at != nullptr; at = at->base) {
        for (const std::string& name : names) {
            if (at->name == name) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Tells the state behaviours on this object and below it that a state was left. Only those whose
// type the state names and which override OnStateLeave are called. normalizedTime is the unwrapped
// time, such as 2.5 after two and a half loops.
void Animator::Leave(const AnimatorGraph& current, int state, float normalizedTime) {
    const AnimatorState& info = current.states[static_cast<std::size_t>(state)];
    // Spares the walk through the tree for states that name no behaviours.
    if (info.behaviours.empty()) {
        return;
    }
    const AnimatorStateEvent event{*this, info.name, info.fullPath, normalizedTime};
    const Ref<Animator> self(this);
    // Handles, so a callback that destroys a listener leaves nothing dangling.
    std::vector<Ref<StateBehaviour>> listeners;
    for (StateBehaviour* behaviour : object().GetAllInChildren<StateBehaviour>()) {
        listeners.emplace_back(behaviour);
    }
    for (const Ref<StateBehaviour>& listener : listeners) {
        StateBehaviour* behaviour = listener.Get();
        // The event refers to this animator, so the remaining listeners are not called once an
        // earlier one has destroyed it.
        if (!self) {
            return;
        }
        if (behaviour == nullptr || !behaviour->type().Overrides(Callback::OnStateLeave) ||
            !TypeIsNamed(behaviour->type(), info.behaviours)) {
            continue;
        }
        world().Guard(*behaviour, "OnStateLeave", [&] { behaviour->OnStateLeave(event); });
    }
}

} // namespace engine
