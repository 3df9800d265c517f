#include "bear/anim_test/worn_on_bone.h"

#include "engine/core/scene_object.h"

void WornOnBone::Describe(engine::TypeBuilder<WornOnBone>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("bone", &WornOnBone::bone);
}

// Also when it is put on, so it is never drawn away from its bone.
void WornOnBone::OnActivate() {
    Follow();
}

void WornOnBone::OnAfterAnimation() {
    Follow();
}

void WornOnBone::Follow() {
    transform().SetPlacement(bone->position(), bone->rotation());
}
