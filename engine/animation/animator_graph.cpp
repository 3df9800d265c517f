/*
 * Reads an animator graph from JSON and answers lookups by name. Read fills the lists in a fixed
 * order, parameters, then states, then transitions, because each transition turns the names it
 * gives into indices into the two lists before it. A FieldError from any helper ends the whole
 * read, and the half-built graph goes with its unique_ptr. The ReadWithin calls are nested the way
 * the JSON is, so an error is raised within the key and list position it belongs to.
 */
#include "engine/animation/animator_graph.h"

#include "engine/animation/asset_json.h"
#include "engine/core/field_traits.h"
#include "engine/core/json_place.h"

#include <array>
#include <utility>

namespace engine {

// Returns the first match in list order, or -1. Callers test the sign before using the result as
// an index.
int AnimatorGraph::FindParameter(const std::string& parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorGraph::FindState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Appends without looking for a name already in use or checking the length; ReadState does both
// for graph files. Existing indices stay valid, but push_back may move the states, so references
// to them do not survive this call.
int AnimatorGraph::AddState(const std::string& stateName, float length, bool loop) {
    AnimatorState state;
    state.name = stateName;
    // A state named "Run" gets the path "Base Layer.Run".
    state.fullPath = std::string(kLayerName) + "." + stateName;
    state.length = length;
    state.loop = loop;
    states.push_back(std::move(state));
    return static_cast<int>(states.size()) - 1;
}

namespace {

using Json = nlohmann::json;
using asset_json::ExpectKeys;

// Graph files hold plain values only.
class NoReferences : public FieldReader {
public:
    // Optional reads its plain fields through this reader, so a field type that asks for a
    // reference fails the read. Clips go through the caller's own reader instead.
    Entity* ReadRef(const nlohmann::json&, const RefTarget&) override {
        throw FieldError("an animator graph holds no references");
    }
};

// Only a missing key gives the fallback. A key that is present, even with a null value, goes to
// FieldTraits.
template <class T> T Optional(const Json& object, const char* key, T fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    NoReferences noReferences;
    T value = fallback;
    ReadWithin(key, [&] { FieldTraits<T>::Read(value, *found, noReferences); });
    return value;
}

// A missing key and a value of another type give the same error. An empty string passes.
std::string Required(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        throw FieldError(PointerTo(key) + ": expected a string");
    }
    return found->get<std::string>();
}

const Json& ListOf(const Json& data, const char* key) {
    // Static because the function returns a reference: a missing list must still refer to
    // something that outlives the call.
    static const Json empty = Json::array();
    const auto found = data.find(key);
    if (found == data.end()) {
        return empty;
    }
    if (!found->is_array()) {
        throw FieldError(PointerTo(key) + ": expected a list");
    }
    return *found;
}

constexpr std::array kParameterTypes{
    std::pair{"bool", AnimatorParameterType::Bool},
    std::pair{"trigger", AnimatorParameterType::Trigger},
    std::pair{"int", AnimatorParameterType::Int},
    std::pair{"float", AnimatorParameterType::Float},
};

constexpr std::array kConditionModes{
    std::pair{"if", ConditionTest::If},           std::pair{"ifNot", ConditionTest::IfNot},
    std::pair{"greater", ConditionTest::Greater}, std::pair{"less", ConditionTest::Less},
    std::pair{"equals", ConditionTest::Equals},   std::pair{"notEqual", ConditionTest::NotEqual},
};

template <class E, std::size_t N>
E NamedValue(const std::array<std::pair<const char*, E>, N>& names, const std::string& text) {
    // Collects the choices while searching, so a failed search can list them: "double" as a
    // parameter type gives "expected one of bool trigger int float, not 'double'".
    std::string expected = "expected one of";
    for (const auto& [name, value] : names) {
        if (text == name) {
            return value;
        }
        expected += std::string(" ") + name;
    }
    throw FieldError(expected + ", not '" + text + "'");
}

AnimatorParameter ReadParameter(const Json& json) {
    ExpectKeys(json, {"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = Required(json, "name");
    const std::string type = Required(json, "type");
    parameter.type = ReadWithin("type", [&] { return NamedValue(kParameterTypes, type); });
    // The one key "default" is read in the form the type calls for, and the other default fields
    // keep their initial values. A trigger takes a bool and so may start out set.
    switch (parameter.type) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
        parameter.defaultBool = Optional(json, "default", false);
        break;
    case AnimatorParameterType::Int:
        parameter.defaultInt = Optional(json, "default", 0);
        break;
    case AnimatorParameterType::Float:
        parameter.defaultFloat = Optional(json, "default", 0.0f);
        break;
    }
    return parameter;
}

// A plain JSON value: a whole number is an int, other numbers floats.
MessageArg ReadArgument(const Json& json) {
    // Must come before the is_number test, which also accepts integers. So 2 becomes an int and
    // 2.0 a float.
    if (json.is_number_integer()) {
        return json.get<int>();
    }
    if (json.is_number()) {
        return json.get<float>();
    }
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    if (json.is_string()) {
        return json.get<std::string>();
    }
    throw FieldError("expected a number, true or false, or a string");
}

AnimatorEvent ReadEvent(const Json& json) {
    ExpectKeys(json, {"time", "message", "argument"});
    AnimatorEvent event;
    event.time = Optional(json, "time", 0.0f);
    event.message = Required(json, "message");
    // Without the key the argument stays default-constructed. An explicit null is not the same as
    // leaving it out: ReadArgument refuses it.
    if (const auto argument = json.find("argument"); argument != json.end()) {
        event.argument = ReadWithin(argument.key(), [&] { return ReadArgument(*argument); });
    }
    return event;
}

void ReadState(AnimatorGraph& controller, const Json& json, FieldReader& references) {
    ExpectKeys(json, {"name", "length", "loop", "speed", "clip", "behaviours", "events"});
    const std::string name = Required(json, "name");
    // Has to run before AddState, or the new state would find itself.
    if (controller.FindState(name) >= 0) {
        throw FieldError(PointerTo("name") + ": a second state named '" + name + "'");
    }
    Ref<MotionClip> clip;
    if (const auto given = json.find("clip"); given != json.end()) {
        ReadWithin("clip", [&] { FieldTraits<Ref<MotionClip>>::Read(clip, *given, references); });
    }
    // The clip is read ahead of the other fields because it supplies their fallbacks. With a 2.5
    // second clip, a state without "length" lasts 2.5 seconds, while "length": 1 makes it last 1.
    // Without a clip the fallbacks are 1 second and no looping.
    const float clipLength = clip != nullptr ? clip->length : 1.0f;
    const bool clipLoops = clip != nullptr && clip->loop;
    // The reference holds for the rest of the function because no further state is added in it.
    AnimatorState& state = controller.states[static_cast<std::size_t>(controller.AddState(
        name, Optional(json, "length", clipLength), Optional(json, "loop", clipLoops)))];
    // Tests the final value, so a length taken over from the clip is held to the same rule as one
    // written in the file.
    if (state.length <= 0.0f) {
        throw FieldError(PointerTo("length") + ": expected a number of seconds above 0");
    }
    state.clip = clip;
    state.speed = Optional(json, "speed", 1.0f);
    state.behaviours = Optional(json, "behaviours", std::vector<std::string>{});
    const Json& events = ListOf(json, "events");
    ReadWithin("events", [&] {
        for (std::size_t i = 0; i < events.size(); ++i) {
            ReadWithin(std::to_string(i), [&] { state.events.push_back(ReadEvent(events[i])); });
        }
    });
}

// The error carries no key of its own, so callers wrap the call in ReadWithin with the key that
// held the name.
int StateIndex(const AnimatorGraph& controller, const std::string& name) {
    const int index = controller.FindState(name);
    if (index < 0) {
        throw FieldError("no state named '" + name + "'");
    }
    return index;
}

AnimatorCondition ReadCondition(const AnimatorGraph& controller, const Json& json) {
    ExpectKeys(json, {"parameter", "mode", "threshold"});
    AnimatorCondition condition;
    const std::string name = Required(json, "parameter");
    condition.parameter = controller.FindParameter(name);
    if (condition.parameter < 0) {
        throw FieldError(PointerTo("parameter") + ": no parameter named '" + name + "'");
    }
    // The default suits only bools and triggers. A condition on an int or float has to name its
    // mode, or the check below refuses it.
    const std::string mode = Optional(json, "mode", std::string("if"));
    condition.mode = ReadWithin("mode", [&] { return NamedValue(kConditionModes, mode); });
    condition.threshold = Optional(json, "threshold", 0.0f);

    const AnimatorParameterType type =
        controller.parameters[static_cast<std::size_t>(condition.parameter)].type;
    const bool isSwitch =
        type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool testsSwitch =
        condition.mode == ConditionTest::If || condition.mode == ConditionTest::IfNot;
    const bool testsEquality =
        condition.mode == ConditionTest::Equals || condition.mode == ConditionTest::NotEqual;
    // Switch tests go with switches and comparisons with numbers, and equality with ints alone.
    // "greater" on a bool fails the first half; "equals" on a float passes the first half and
    // fails the second; "equals" on an int is accepted.
    if (isSwitch != testsSwitch || (testsEquality && type != AnimatorParameterType::Int)) {
        throw FieldError(PointerTo("mode") + ": does not fit the parameter '" + name + "'");
    }
    return condition;
}

AnimatorTransition ReadTransition(const AnimatorGraph& controller, const Json& json) {
    ExpectKeys(json, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration"});
    AnimatorTransition transition;
    const std::string from = Required(json, "from");
    // The word "any" is tested before the state names, so as a source it always means kAnyState.
    // As a target it is looked up like other names.
    transition.from = from == "any"
                          ? AnimatorTransition::kAnyState
                          : ReadWithin("from", [&] { return StateIndex(controller, from); });
    const std::string to = Required(json, "to");
    transition.to = ReadWithin("to", [&] { return StateIndex(controller, to); });
    transition.hasExitTime = Optional(json, "hasExitTime", false);
    // Read whether or not hasExitTime is set. The fallback of 1 is the end of the state's first
    // pass.
    transition.exitTime = Optional(json, "exitTime", 1.0f);
    transition.duration = Optional(json, "duration", 0.0f);
    if (transition.duration < 0.0f) {
        throw FieldError(PointerTo("duration") + ": expected 0 or more seconds");
    }
    const Json& conditions = ListOf(json, "conditions");
    ReadWithin("conditions", [&] {
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            ReadWithin(std::to_string(i), [&] {
                transition.conditions.push_back(ReadCondition(controller, conditions[i]));
            });
        }
    });
    return transition;
}

} // namespace

// Expects every name to be defined in the same data. The "kind" key is allowed but not looked at
// here.
std::unique_ptr<Asset> AnimatorGraph::Read(const Json& data, FieldReader& references) {
    ExpectKeys(data, {"kind", "parameters", "states", "transitions", "defaultState"});
    auto controller = std::make_unique<AnimatorGraph>();
    const Json& parameters = ListOf(data, "parameters");
    ReadWithin("parameters", [&] {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            ReadWithin(std::to_string(i), [&] {
                AnimatorParameter parameter = ReadParameter(parameters[i]);
                // Compares with the parameters read so far, so the later of two equal names is the
                // one reported.
                if (controller->FindParameter(parameter.name) >= 0) {
                    throw FieldError(PointerTo("name") + ": a second parameter named '" +
                                     parameter.name + "'");
                }
                controller->parameters.push_back(std::move(parameter));
            });
        }
    });
    const Json& states = ListOf(data, "states");
    ReadWithin("states", [&] {
        // An empty list is refused because defaultState is 0 unless the file names another, and
        // that index must exist.
        if (states.empty()) {
            throw FieldError("expected at least one state");
        }
        for (std::size_t i = 0; i < states.size(); ++i) {
            ReadWithin(std::to_string(i), [&] { ReadState(*controller, states[i], references); });
        }
    });
    // Read once all the states are in, so a transition may join any two of them whatever their
    // order in the file.
    const Json& transitions = ListOf(data, "transitions");
    ReadWithin("transitions", [&] {
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            ReadWithin(std::to_string(i), [&] {
                controller->transitions.push_back(ReadTransition(*controller, transitions[i]));
            });
        }
    });
    // Without the key the first state listed is the default.
    if (data.contains("defaultState")) {
        const std::string name = Required(data, "defaultState");
        controller->defaultState =
            ReadWithin("defaultState", [&] { return StateIndex(*controller, name); });
    }
    return controller;
}

} // namespace engine
