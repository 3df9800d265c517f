#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

// A worn item that sits under the bear's root but moves with one of its bones, as a skinned
// mesh would: its world placement is the bone's, set after the animation of each frame.
class WornOnBone : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<WornOnBone>& t);

    engine::Ref<engine::Transform> bone;

    void OnActivate() override;
    void OnAfterAnimation() override;

private:
    void Follow();
};
