/*
 * Polls the object's particle system once a frame and destroys the object when the system is no
 * longer alive.
 */
#include "world/auto_destroy_particle_system.h"

#include "engine/core/world.h"
#include "engine/render/particle_system.h"

void AutoDestroyParticleSystem::Describe(engine::TypeBuilder<AutoDestroyParticleSystem>& t) {
    t.Extends<engine::Behaviour>();
}

void AutoDestroyParticleSystem::OnAfterAnimation() {
    const engine::ParticleSystem* particles = object().Get<engine::ParticleSystem>();
    // An object without a particle system is left in place.
    if (particles != nullptr && !particles->IsAlive()) {
        world().Destroy(&object());
    }
}
