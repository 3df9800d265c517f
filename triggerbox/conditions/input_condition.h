#pragma once

#include "engine/input/key.h"
#include "triggerbox/component/quillon_component.h"

#include <string>

namespace Quillon {
class Quillon;
}

namespace Quillon::Component {

// A key is held down (OnPressed), or has been let go since the trigger box last re-armed
// (OnReleased).
class InputCondition : public ConditionComponent {
public:
    enum class TriggerType : std::int32_t { OnPressed = 0, OnReleased = 1 };

    static void Describe(engine::TypeBuilder<InputCondition>& t);

    // A key name as scene files write keys ("Space", "E"); an unknown name is reported once
    // and the condition is never met.
    std::string inputKey = "None";
    TriggerType triggerType = TriggerType::OnPressed;

    void OnAwake() override;
    bool ExecuteAction() override;
    void ResetComponent() override;
    void Validation(engine::ValidationReport& report) const override;

private:
    bool triggered = false;
    engine::Key key = engine::Key::None;
    bool keyKnown = false;
};

} // namespace Quillon::Component

template <> struct engine::EnumNames<Quillon::Component::InputCondition::TriggerType> {
    using E = Quillon::Component::InputCondition::TriggerType;
    static constexpr std::array entries{EnumEntry<E>{E::OnPressed, "OnPressed"},
                                        EnumEntry<E>{E::OnReleased, "OnReleased"}};
};
