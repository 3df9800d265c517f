#pragma once

#include "engine/core/behaviour.h"

// Removes its object once the object's particle system, with its children, has finished. It
// looks after animation, where systems advance: before that, a system switched on this frame
// has not started yet and would read as finished.
class AutoDestroyParticleSystem : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<AutoDestroyParticleSystem>& t);

    void OnAfterAnimation() override;
};
