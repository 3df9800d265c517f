#pragma once

#include "engine/animation/motion_clip.h"
#include "triggerbox/component/quillon_component.h"
#include "triggerbox/component/target_resolution.h"

#include <string>

namespace Quillon::Component {

// Drives an object's animation: stops its animator, cross-fades its clip player to a clip,
// sets a trigger parameter of its animator; each step only when the object has what it needs.
class AnimationResponse : public ResponseComponent {
public:
    static void Describe(engine::TypeBuilder<AnimationResponse>& t);

    engine::Ref<engine::SceneObject> animationTarget;
    std::string targetGameObjectName;
    std::string setKinetraTrigger; // an animator trigger parameter; empty sets none
    bool stopAnim = false;
    engine::Ref<engine::MotionClip> animationClip; // for the clip player
    DirectReferenceType referenceType = DirectReferenceType::GameObjectReference;

    bool requiresCollisionObjectData() const override { return true; }
    bool ExecuteAction(engine::SceneObject* collisionGameObject) override;
    void Validation(engine::ValidationReport& report) const override;
};

} // namespace Quillon::Component
