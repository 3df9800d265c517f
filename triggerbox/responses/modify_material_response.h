/*
 * Declares the response that hands out a material, with the choice of which relatives it reaches.
 * The three Affect methods are separate passes that use the targetGameObject and material fields;
 * ExecuteAction combines them according to affectOthers.
 */
#pragma once

#include "engine/render/material.h"
#include "triggerbox/component/quillon_component.h"
#include "triggerbox/component/target_resolution.h"

#include <string>

namespace Quillon::Component {

// Gives a material to the mesh renderers of an object and, as chosen, of its active
// descendants and ancestors. The searches of children and parents include the object itself.
class ModifyMaterialResponse : public ResponseComponent {
public:
    enum class AffectOthers : std::int32_t {
        Self = 0,
        SelfAndChildren = 1,
        SelfAndParents = 2,
        SelfChildrenAndParents = 3,
        Children = 4,
        Parents = 5,
        ChildrenAndParents = 6,
    };

    static void Describe(engine::TypeBuilder<ModifyMaterialResponse>& t);

    engine::Ref<engine::SceneObject> targetGameObject;
    std::string targetGameObjectName;
    engine::Ref<engine::Material> material;
    AffectOthers affectOthers = AffectOthers::Self;
    DirectReferenceType referenceType = DirectReferenceType::GameObjectReference;

    // Goes with the ExecuteAction form below, which takes the colliding object.
    bool requiresCollisionObjectData() const override { return true; }
    bool ExecuteAction(engine::SceneObject* collisionGameObject) override;
    void Validation(engine::ValidationReport& report) const override;

    // These are public but take targetGameObject as given: a caller must make sure it is set,
    // since the passes dereference it without a check.
    void AffectSelf();
    void AffectChildren();
    void AffectParents();
};

} // namespace Quillon::Component

// The table is separate from the enum, so a new value must be entered in both.
template <> struct engine::EnumNames<Quillon::Component::ModifyMaterialResponse::AffectOthers> {
    using E = Quillon::Component::ModifyMaterialResponse::AffectOthers;
    static constexpr std::array entries{
        EnumEntry<E>{E::Self, "Self"},
        EnumEntry<E>{E::SelfAndChildren, "SelfAndChildren"},
        EnumEntry<E>{E::SelfAndParents, "SelfAndParents"},
        EnumEntry<E>{E::SelfChildrenAndParents, "SelfChildrenAndParents"},
        EnumEntry<E>{E::Children, "Children"},
        EnumEntry<E>{E::Parents, "Parents"},
        EnumEntry<E>{E::ChildrenAndParents, "ChildrenAndParents"}};
};
