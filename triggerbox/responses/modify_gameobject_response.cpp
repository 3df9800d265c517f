/*
 * Finds an object and destroys it, switches it on or off, or switches a component. ExecuteAction
 * resolves the target first, and then modifyType picks the step; the two component kinds go on to
 * SwitchSelected, which works on selectedComponent. GetObjectComponents lists the components of
 * obj that can be switched, and Validation uses that list to warn when it is empty.
 */
#include "triggerbox/responses/modify_gameobject_response.h"

#include "engine/core/world.h"

namespace Quillon::Component {

namespace {

// Both the list and the switch look for this field name, so a component without it is neither
// listed nor switched.
constexpr const char* kEnabled = "enabled";

} // namespace

void ModifyGameobjectResponse::Describe(engine::TypeBuilder<ModifyGameobjectResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("obj", &ModifyGameobjectResponse::obj);
    t.Field("gameObjectName", &ModifyGameobjectResponse::gameObjectName);
    t.Field("modifyType", &ModifyGameobjectResponse::modifyType);
    t.Field("selectedComponentIndex", &ModifyGameobjectResponse::selectedComponentIndex);
    t.Field("selectedComponent", &ModifyGameobjectResponse::selectedComponent);
    t.Field("componentCount", &ModifyGameobjectResponse::componentCount);
    t.Field("referenceType", &ModifyGameobjectResponse::referenceType);
}

bool ModifyGameobjectResponse::ExecuteAction(engine::SceneObject* collidingObject) {
    // No designer tool saves the kind validation chooses for Null, so it is chosen here.
    const ReferenceType chosen =
        ChosenReferenceType(referenceType, static_cast<bool>(obj), gameObjectName);
    // The chosen kind is worked out before this call, so it reflects obj and gameObjectName as
    // they stood on entry.
    engine::SceneObject* target =
        ResolveTarget(world(), referenceType, obj, gameObjectName, collidingObject);
    if (target == nullptr) {
        return false;
    }
    switch (modifyType) {
    case ModifyType::Destroy:
        world().Destroy(target);
        break;
    case ModifyType::Disable:
        target->SetActive(false);
        break;
    case ModifyType::Enable:
        target->SetActive(true);
        break;
    case ModifyType::DisableComponent:
    case ModifyType::EnableComponent:
        // A component can be switched only when the target was given by reference; otherwise this
        // case does nothing.
        if (chosen == ReferenceType::GameObjectReference) {
            SwitchSelected(modifyType == ModifyType::EnableComponent);
        }
        break;
    }
    return true;
}

void ModifyGameobjectResponse::SwitchSelected(bool on) {
    // The cast gives null both for an unset selectedComponent and for a component of another
    // class, so both end in the error below.
    auto* switchable = dynamic_cast<engine::SwitchableComponent*>(selectedComponent.Get());
    if (switchable == nullptr || switchable->type().FindField(kEnabled) == nullptr) {
        world().log.Error(std::string("Quillon Error: Unable to ") + (on ? "enable" : "disable") +
                          " component because the 'enabled' property could not be found.");
        return;
    }
    switchable->SetEnabled(on);
}

std::vector<engine::Component*> ModifyGameobjectResponse::GetObjectComponents() const {
    std::vector<engine::Component*> found;
    if (!obj) {
        return found;
    }
    for (const auto& component : obj->components()) {
        const engine::TypeInfo& type = component->type();
        // The search matches anywhere in the name, so a type called Quillon.Component.Example
        // would be left out.
        if (type.FindField(kEnabled) != nullptr &&
            type.name.find("Quillon.Component") == std::string::npos) {
            // The pointers are borrowed: an entry is valid only as long as its component exists.
            found.push_back(component.get());
        }
    }
    return found;
}

void ModifyGameobjectResponse::Validation(engine::ValidationReport& report) const {
    if (modifyType != ModifyType::DisableComponent && modifyType != ModifyType::EnableComponent) {
        return;
    }
    // The reference test comes first because GetObjectComponents returns an empty list when obj is
    // unset, which would bring up the wrong warning.
    if (ChosenReferenceType(referenceType, static_cast<bool>(obj), gameObjectName) !=
        ReferenceType::GameObjectReference) {
        report.Warn("You cannot enable or disable a component on a gameobject without supplying a "
                    "gameobject reference.");
    } else if (GetObjectComponents().empty()) {
        report.Warn("The  gameobject you've chosen to enable or disable a component on hasn't got "
                    "any components attached to it that can be enabled or disabled.");
    }
}

} // namespace Quillon::Component
