#pragma once

#include "triggerbox/component/quillon_component.h"
#include "triggerbox/component/target_resolution.h"

#include <string>
#include <vector>

namespace Quillon::Component {

// Destroys, deactivates or activates an object, or switches one of its components off or on.
class ModifyGameobjectResponse : public ResponseComponent {
public:
    enum class ModifyType : std::int32_t {
        Destroy = 0,
        Disable = 1,
        Enable = 2,
        DisableComponent = 3, // by reference only
        EnableComponent = 4,  // by reference only
    };

    static void Describe(engine::TypeBuilder<ModifyGameobjectResponse>& t);

    engine::Ref<engine::SceneObject> obj;
    std::string gameObjectName;
    ModifyType modifyType = ModifyType::Destroy;
    std::int32_t selectedComponentIndex = 0; // designer tool only
    engine::Ref<engine::Component> selectedComponent;
    std::int32_t componentCount = 0; // designer tool only
    ReferenceType referenceType = ReferenceType::Null;

    bool requiresCollisionObjectData() const override { return true; }
    bool ExecuteAction(engine::SceneObject* collidingObject) override;
    void Validation(engine::ValidationReport& report) const override;

    // The components of `obj` that can be switched, other than trigger-box components.
    std::vector<engine::Component*> GetObjectComponents() const;

private:
    void SwitchSelected(bool on);
};

} // namespace Quillon::Component

template <> struct engine::EnumNames<Quillon::Component::ModifyGameobjectResponse::ModifyType> {
    using E = Quillon::Component::ModifyGameobjectResponse::ModifyType;
    static constexpr std::array entries{
        EnumEntry<E>{E::Destroy, "Destroy"}, EnumEntry<E>{E::Disable, "Disable"},
        EnumEntry<E>{E::Enable, "Enable"}, EnumEntry<E>{E::DisableComponent, "DisableComponent"},
        EnumEntry<E>{E::EnableComponent, "EnableComponent"}};
};
