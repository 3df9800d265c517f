#pragma once

#include "engine/animation/motion_clip.h"
#include "engine/core/asset.h"
#include "engine/core/message.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

// A message sent by name to the animator's object when a state's normalised time passes `time`.
struct AnimatorEvent {
    float time = 0.0f;
    std::string message;
    MessageArg argument;
};

struct AnimatorState {
    std::string name;
    std::string fullPath; // "Base Layer.<name>"
    float length = 1.0f;  // seconds at speed 1; a clip's own length unless given
    bool loop = false;    // a clip's own looping unless given
    float speed = 1.0f;
    Ref<MotionClip> clip; // sampled at the state's time; none leaves the object as it is
    std::vector<std::string> behaviours; // component type names that hear OnStateLeave
    std::vector<AnimatorEvent> events;
};

enum class ConditionTest { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    ConditionTest mode = ConditionTest::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState; // state index, or any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of the source state
    float duration = 0.0f; // seconds
};

// An animator graph: parameters, states and the transitions between them. Names are
// resolved to indices when the graph is read, so evaluating it looks nothing up by name.
class AnimatorGraph : public Asset {
public:
    static constexpr const char* kLayerName = "Base Layer";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindParameter(const std::string& parameterName) const;
    int FindState(const std::string& stateName) const;

    // Adds a state and returns its index; the full path follows the name.
    int AddState(const std::string& stateName, float length = 1.0f, bool loop = false);

    // Reads the "AnimatorGraph" asset kind; throws FieldError naming the bad entry. States
    // name their clips as asset references, read through the references.
    static std::unique_ptr<Asset> Read(const nlohmann::json& data, FieldReader& references);
};

} // namespace engine
