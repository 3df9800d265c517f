#pragma once

#include "engine/core/behaviour.h"

// Placed in the bear's animator graph: when the animator leaves a prop state, the bottle, the
// balalaika or the rifle under the bear's hands is shown or hidden. Keeps nothing of its own.
class attach_stuff : public engine::StateBehaviour {
public:
    static void Describe(engine::TypeBuilder<attach_stuff>& t);

    void OnStateLeave(const engine::AnimatorStateEvent& left) override;
};
