#pragma once

#include "triggerbox/component/quillon_component.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace Quillon {

enum class AfterTriggerOptions : std::int32_t {
    SetInactive = 0,
    DestroyTriggerBox = 1,
    DestroyParent = 2,
    DoNothing = 3,
    ExecuteExitResponses = 4,
};

enum class TriggerFollow : std::int32_t { Static = 0, FollowMainCamera = 1, FollowTransform = 2 };

// A trigger volume that arms when a qualifying object enters it, then checks its conditions
// every frame; once they have held for `conditionTime` in total it runs its responses once
// and applies its after-trigger option.
class Quillon : public engine::Behaviour {
public:
    using ComponentRefs = std::vector<engine::Ref<::Quillon::Component::QuillonComponent>>;

    static void Describe(engine::TypeBuilder<Quillon>& t);

    bool showBaseOptions = true; // designer tool only
    bool debugTriggerBox = false;
    bool hideWarnings = false; // designer tool only
    bool disableEntryCheck = false;
    std::string triggerTags; // comma-separated; empty lets any object in
    bool canWander = false;
    engine::Color triggerboxColour{0.0f, 0.0f, 0.0f, 0.0f};
    AfterTriggerOptions afterTrigger = AfterTriggerOptions::SetInactive;
    TriggerFollow triggerFollow = TriggerFollow::Static;
    float conditionTime = 0.0f; // seconds, all conditions met in total
    engine::Ref<engine::Transform> followTransform;
    std::string followTransformName;

    ComponentRefs& Conditions() { return conditions; }
    ComponentRefs& Responses() { return responses; }
    ComponentRefs& ExitResponses() { return exitResponses; }

    void OnBegin() override;
    void OnFrame() override;
    void OnOverlapEnter(engine::Collider& other) override;
    void OnOverlapLeave(engine::Collider& other) override;
    void OnGizmos(engine::Gizmos& gizmos) override;

    engine::Routine ConditionsMet();
    void OnExitResponses();
    bool CheckConditionTimer();

    static std::string AddSpacesToSentence(const std::string& text, bool preserveAcronyms);

    // What the box is doing now, for the state dump and the debug overlay: waiting, armed or
    // executing, the condition timer, the entrant and the condition that failed this frame.
    static nlohmann::json DescribeState(const Quillon& box, engine::FieldWriter& writer);

private:
    void Follow();
    // Walks the conditions from the last; false at the first that fails.
    bool EvaluateConditions();
    bool Execute(::Quillon::Component::QuillonComponent& component);
    // The entry's component, or null after dropping the entry when its component is gone.
    // Inline, as every condition of every armed box goes through it each frame.
    ::Quillon::Component::QuillonComponent* LiveOrDrop(ComponentRefs& list, std::size_t index,
                                                       const char* listName) {
        if (auto* component = list[index].Get()) {
            return component;
        }
        DropMissing(list, index, listName);
        return nullptr;
    }
    void DropMissing(ComponentRefs& list, std::size_t index, const char* listName);
    void ResetAll();

    ComponentRefs conditions;
    ComponentRefs responses;
    ComponentRefs exitResponses;

    bool triggered = false;
    bool responsesExecuting = false;
    float conditionTimer = 0.0f;
    engine::Ref<engine::SceneObject> collidingObject;
    engine::Ref<engine::Collider> boxCollider;
    // This frame's failing condition, for the debug overlay; kept without building text.
    const engine::TypeInfo* failedConditionType = nullptr;
    std::size_t failedConditionIndex = 0;
};

} // namespace Quillon

template <> struct engine::EnumNames<Quillon::AfterTriggerOptions> {
    using E = Quillon::AfterTriggerOptions;
    static constexpr std::array entries{
        EnumEntry<E>{E::SetInactive, "SetInactive"},
        EnumEntry<E>{E::DestroyTriggerBox, "DestroyTriggerBox"},
        EnumEntry<E>{E::DestroyParent, "DestroyParent"},
        EnumEntry<E>{E::DoNothing, "DoNothing"},
        EnumEntry<E>{E::ExecuteExitResponses, "ExecuteExitResponses"},
    };
};

template <> struct engine::EnumNames<Quillon::TriggerFollow> {
    using E = Quillon::TriggerFollow;
    static constexpr std::array entries{
        EnumEntry<E>{E::Static, "Static"},
        EnumEntry<E>{E::FollowMainCamera, "FollowMainCamera"},
        EnumEntry<E>{E::FollowTransform, "FollowTransform"},
    };
};
