/*
 * Ties a prompt and a scene load to the player's overlap with the volume. The prompt is hidden at
 * the start, shown by the stay handler and hidden by the leave handler; the load is asked for from
 * the stay handler, so the button does nothing elsewhere.
 */
#include "menus/level_load/on_trigger_load_level_v2.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "menus/level_load/level_loading.h"

namespace {

constexpr const char* kUseButton = "Use";

} // namespace

void OnTriggerLoadLevelV2::Describe(engine::TypeBuilder<OnTriggerLoadLevelV2>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("enterText", &OnTriggerLoadLevelV2::enterText);
    t.Field("levelToLoad", &OnTriggerLoadLevelV2::levelToLoad);
    t.Field("fallbackLevel", &OnTriggerLoadLevelV2::fallbackLevel);
    t.Private("_reportedUnknown", &OnTriggerLoadLevelV2::_reportedUnknown);
}

void OnTriggerLoadLevelV2::OnBegin() {
    // enterText is used without a null test, so the scene has to set it.
    enterText->SetActive(false);
}

void OnTriggerLoadLevelV2::OnOverlapStay(engine::Collider& other) {
    if (!other.object().HasTag(kExitPlayerTag)) {
        return;
    }
    // Set on every stay call, not once on entry: if one of two player colliders leaves and hides
    // the prompt, the other's next stay call shows it again.
    enterText->SetActive(true);
    if (engine::InputSystem::Of(world()).ButtonPressed(kUseButton)) {
        LoadLevel(*this, levelToLoad, fallbackLevel, _reportedUnknown);
    }
}

void OnTriggerLoadLevelV2::OnOverlapLeave(engine::Collider& other) {
    if (other.object().HasTag(kExitPlayerTag)) {
        enterText->SetActive(false);
    }
}
