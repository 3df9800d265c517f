/*
 * Applies up to three animation steps to one target, which ResolveTarget picks from the reference
 * type, the direct reference, the name and the colliding object. The steps run in a fixed order:
 * stop the animator, cross-fade the clip player, set the trigger. Each is skipped by itself when
 * its setting or the part it needs is absent, and the action returns true in every case.
 * Validation reports steps that were set up without a direct target.
 */
#include "triggerbox/responses/animation_response.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/world.h"

namespace Quillon::Component {

namespace {

constexpr float kCrossFade = 0.3f; // seconds

} // namespace

void AnimationResponse::Describe(engine::TypeBuilder<AnimationResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("animationTarget", &AnimationResponse::animationTarget);
    t.Field("targetGameObjectName", &AnimationResponse::targetGameObjectName);
    t.Field("setKinetraTrigger", &AnimationResponse::setKinetraTrigger);
    t.Field("stopAnim", &AnimationResponse::stopAnim);
    t.Field("animationClip", &AnimationResponse::animationClip);
    t.Field("referenceType", &AnimationResponse::referenceType);
}

bool AnimationResponse::ExecuteAction(engine::SceneObject* collisionGameObject) {
    engine::SceneObject* target = ResolveTarget(world(), referenceType, animationTarget,
                                                targetGameObjectName, collisionGameObject);
    // No target is not treated as a failure; there is just nothing to animate.
    if (target == nullptr) {
        return true;
    }
    auto* animator = target->Get<engine::Animator>();
    if (stopAnim && animator != nullptr) {
        animator->StopPlayback();
    }
    if (animationClip) {
        if (auto* player = target->Get<engine::ClipPlayer>()) {
            // The player gets the clip's name, not the clip, so it has to know a clip by that
            // name.
            player->CrossFade(animationClip->name, kCrossFade, engine::ClipPlayMode::StopAll);
        }
    }
    if (!setKinetraTrigger.empty() && animator != nullptr) {
        animator->SetTrigger(setKinetraTrigger);
    }
    return true;
}

void AnimationResponse::Validation(engine::ValidationReport& report) const {
    if (animationTarget) {
        return;
    }
    // The three checks are independent, so one response can give three warnings.
    if (!setKinetraTrigger.empty()) {
        report.Warn("You have set a Kinetra Trigger as an Animation Response but haven't set an "
                    "Animation Target to apply it to!");
    }
    if (stopAnim) {
        report.Warn("You have set Stop Animation as an Animation Response but haven't set an "
                    "Animation Target to apply it to!");
    }
    if (animationClip) {
        report.Warn("You have chosen to play a legacy animation as an Animation Response but "
                    "haven't set an Animation Target to apply it to!");
    }
}

} // namespace Quillon::Component
