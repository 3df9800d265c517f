/*
 * Moves an object to the position of a destination and, on request, gives it the same rotation.
 * `ExecuteAction` finds the object through `ResolveTarget` and writes to its transform, while
 * `Validation` reports settings that are half filled in.
 */
#include "triggerbox/responses/teleport_response.h"

#include "engine/core/world.h"

namespace Quillon::Component {

void TeleportResponse::Describe(engine::TypeBuilder<TeleportResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("targetObject", &TeleportResponse::targetObject);
    t.Field("targetGameObjectName", &TeleportResponse::targetGameObjectName);
    t.Field("destination", &TeleportResponse::destination);
    t.Field("copyRotation", &TeleportResponse::copyRotation);
    t.Field("referenceType", &TeleportResponse::referenceType);
}

bool TeleportResponse::ExecuteAction(engine::SceneObject* collisionGameObject) {
    engine::SceneObject* target = ResolveTarget(world(), referenceType, targetObject,
                                                targetGameObjectName, collisionGameObject);
    // Either part missing ends the run without a log entry, and true is returned as after a move.
    if (target == nullptr || !destination) {
        return true;
    }
    engine::Transform& moved = target->transform();
    // Without this flag the object keeps the rotation it had; with it, position and rotation are
    // set in one call.
    if (copyRotation) {
        moved.SetPlacement(destination->position(), destination->rotation());
    } else {
        moved.SetPosition(destination->position());
    }
    return true;
}

void TeleportResponse::Validation(engine::ValidationReport& report) const {
    const bool hasDestination = static_cast<bool>(destination);
    // Each of the two kinds is checked against its own field, and leaving both halves empty gives
    // no warning. Other kinds are not checked for a destination.
    if (referenceType == DirectReferenceType::GameObjectReference) {
        if (targetObject && !hasDestination) {
            report.Warn("You have added a gameobject but haven't supplied where to move it to.");
        } else if (!targetObject && hasDestination) {
            report.Warn("You have added a destination but you haven't supplied the gameobject "
                        "that will be moved there.");
        }
    } else if (referenceType == DirectReferenceType::GameObjectName) {
        if (!targetGameObjectName.empty() && !hasDestination) {
            report.Warn("You have added a gameobject name but haven't supplied where to move it "
                        "to.");
        } else if (targetGameObjectName.empty() && hasDestination) {
            report.Warn("You have added a destination but you haven't supplied the gameobject "
                        "name that will be moved there.");
        }
    }
    // Stands outside the branches, so it is reported even when the settings are complete.
    report.Warn("This component has been deprecated and replaced with the ModifyTransform "
                "component. Please use that instead.");
}

} // namespace Quillon::Component
