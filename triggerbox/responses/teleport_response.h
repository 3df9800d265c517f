#pragma once

#include "engine/core/transform.h"
#include "triggerbox/component/quillon_component.h"
#include "triggerbox/component/target_resolution.h"

#include <string>

namespace Quillon::Component {

// Moves an object onto a destination, optionally turning it the same way. Kept for older
// scenes: ModifyTransformResponse does more.
class TeleportResponse : public ResponseComponent {
public:
    static void Describe(engine::TypeBuilder<TeleportResponse>& t);

    engine::Ref<engine::SceneObject> targetObject;
    std::string targetGameObjectName;
    engine::Ref<engine::Transform> destination;
    bool copyRotation = false;
    DirectReferenceType referenceType = DirectReferenceType::GameObjectReference;

    bool requiresCollisionObjectData() const override { return true; }
    bool ExecuteAction(engine::SceneObject* collisionGameObject) override;
    void Validation(engine::ValidationReport& report) const override;
};

} // namespace Quillon::Component
