/*
 * Puts one material on the mesh renderers of a target object and, depending on affectOthers, of
 * its children and parents. ExecuteAction resolves the target, stops with a warning if the target
 * or material is missing, and then turns affectOthers into three flags that each start one pass.
 * The passes share targetGameObject and material and don't test them, so they rely on that check
 * having been made.
 */
#include "triggerbox/responses/modify_material_response.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace Quillon::Component {

void ModifyMaterialResponse::Describe(engine::TypeBuilder<ModifyMaterialResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("targetGameObject", &ModifyMaterialResponse::targetGameObject);
    t.Field("targetGameObjectName", &ModifyMaterialResponse::targetGameObjectName);
    t.Field("material", &ModifyMaterialResponse::material);
    t.Field("affectOthers", &ModifyMaterialResponse::affectOthers);
    t.Field("referenceType", &ModifyMaterialResponse::referenceType);
}

bool ModifyMaterialResponse::ExecuteAction(engine::SceneObject* collisionGameObject) {
    ResolveTarget(world(), referenceType, targetGameObject, targetGameObjectName,
                  collisionGameObject);
    if (!targetGameObject || !material) {
        world().log.Warning("Unable to execute Modify Material Response. Missing gameobject or "
                            "material reference!");
        return true;
    }
    // For example, SelfAndParents sets self and parents but not children, so AffectSelf and
    // AffectParents run. A new AffectOthers value has to be added to these lists, or it would set
    // no flag and change nothing.
    const bool self = affectOthers == AffectOthers::Self ||
                      affectOthers == AffectOthers::SelfAndChildren ||
                      affectOthers == AffectOthers::SelfAndParents ||
                      affectOthers == AffectOthers::SelfChildrenAndParents;
    const bool children = affectOthers == AffectOthers::SelfAndChildren ||
                          affectOthers == AffectOthers::SelfChildrenAndParents ||
                          affectOthers == AffectOthers::Children ||
                          affectOthers == AffectOthers::ChildrenAndParents;
    const bool parents = affectOthers == AffectOthers::SelfAndParents ||
                         affectOthers == AffectOthers::SelfChildrenAndParents ||
                         affectOthers == AffectOthers::Parents ||
                         affectOthers == AffectOthers::ChildrenAndParents;
    // The passes can reach the same renderer more than once; each gives it the same material, so
    // neither the repeats nor the order alter the result.
    if (self) {
        AffectSelf();
    }
    if (children) {
        AffectChildren();
    }
    if (parents) {
        AffectParents();
    }
    return true;
}

void ModifyMaterialResponse::AffectSelf() {
    // An object without a mesh renderer is passed over silently.
    if (auto* renderer = targetGameObject->Get<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(material);
    }
}

void ModifyMaterialResponse::AffectChildren() {
    for (engine::MeshRenderer* renderer :
         targetGameObject->GetAllInChildren<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(material);
    }
}

void ModifyMaterialResponse::AffectParents() {
    for (engine::MeshRenderer* renderer :
         targetGameObject->GetAllInParents<engine::MeshRenderer>()) {
        renderer->SetSharedMaterial(material);
    }
}

void ModifyMaterialResponse::Validation(engine::ValidationReport& report) const {
    // Only a half-filled response is reported: with both references set, or with neither, no
    // warning is given.
    if (material && !targetGameObject) {
        report.Warn("You need to add a reference to a target gameobject for the modify material "
                    "response to work.");
    } else if (targetGameObject && !material) {
        report.Warn("You need to add a reference to a material for the modify material response "
                    "to work.");
    }
}

} // namespace Quillon::Component
