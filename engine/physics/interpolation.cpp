// Between steps, bodies that ask for it are drawn between their last two step poses, or
// ahead of the last one along their velocity.
#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/simulation.h"

namespace engine::physics_detail {

void Simulation::Interpolate(float alpha) {
    for (auto& record : bodies_) {
        const RigidBody& body = *record->body;
        if (body.interpolation == Interpolation::None || !record->inWorld || record->kinematic) {
            continue;
        }
        Transform& transform = record->body->transform();
        if (!SameBits(transform.position(), record->syncedPosition) ||
            !SameBits(transform.rotation(), record->syncedRotation)) {
            continue; // moved by the game since the step: its move wins
        }
        if (body.interpolation == Interpolation::Interpolate) {
            transform.SetPlacement(
                LerpUnclamped(record->previousPosition, record->stepPosition, alpha),
                Slerp(record->previousRotation, record->stepRotation, alpha));
        } else {
            const Vector3 velocity = FromBt(record->rigid->getLinearVelocity());
            transform.SetPosition(record->stepPosition + velocity * (alpha * Clock::kPhysicsStep));
        }
        record->syncedPosition = transform.position();
        record->syncedRotation = transform.rotation();
    }
}

} // namespace engine::physics_detail
