/*
 * Tests one key, either held now or released at some point since the last reset. OnAwake turns the
 * key name into a key, and ExecuteAction depends on that result. A release is latched in
 * triggered, which ResetComponent clears.
 */
#include "triggerbox/conditions/input_condition.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "triggerbox/quillon.h"

namespace Quillon::Component {

void InputCondition::Describe(engine::TypeBuilder<InputCondition>& t) {
    t.Extends<ConditionComponent>();
    t.Field("inputKey", &InputCondition::inputKey);
    t.Field("triggerType", &InputCondition::triggerType);
    // key and keyKnown are not registered, as OnAwake derives them from inputKey.
    t.Private("triggered", &InputCondition::triggered);
}

void InputCondition::OnAwake() {
    keyKnown = engine::KeyFromName(inputKey, key);
    if (!keyKnown) {
        world().log.Error("'" + object().Path() + "': the input condition names no key known as '" +
                          inputKey + "'; it is never met");
    }
}

bool InputCondition::ExecuteAction() {
    if (!keyKnown) {
        return false;
    }
    const engine::InputSystem& input = engine::InputSystem::Of(world());
    switch (triggerType) {
    case TriggerType::OnPressed:
        return input.KeyHeld(key);
    case TriggerType::OnReleased:
        // The latch keeps the condition met on later evaluations, when KeyReleased may no longer
        // report the release. OnPressed neither reads nor sets it.
        if (!triggered && input.KeyReleased(key)) {
            triggered = true;
        }
        return triggered;
    }
    return false;
}

void InputCondition::ResetComponent() {
    triggered = false;
}

void InputCondition::Validation(engine::ValidationReport& report) const {
    // A local key receives the result because this method is const and must leave the component
    // unchanged.
    engine::Key known = engine::Key::None;
    if (!engine::KeyFromName(inputKey, known)) {
        report.Warn("The input key '" + inputKey + "' is not a key name.");
    }
    if (triggerType != TriggerType::OnReleased) {
        return;
    }
    // The leading :: is needed: inside this namespace a plain Quillon finds the class before the
    // outer namespace.
    const ::Quillon::Quillon* box = Get<::Quillon::Quillon>();
    if (box != nullptr && box->conditionTime > 0.0f) {
        report.Warn("Using a Condition Timer with the OnReleased trigger type will have no "
                    "effect! This is because it is impossible to release a key for a certain "
                    "duration.");
    }
}

} // namespace Quillon::Component
