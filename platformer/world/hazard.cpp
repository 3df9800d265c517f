/*
 * Passes each overlap to HurtPlayer with this hazard's settings and position, leaving it to decide
 * whether the object can be hurt.
 */
#include "platformer/world/hazard.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "platformer/world/hurt_player.h"

void Hazard::Describe(engine::TypeBuilder<Hazard>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("damage", &Hazard::damage);
    t.Field("knockback", &Hazard::knockback);
    t.Field("knockUp", &Hazard::knockUp);
}

void Hazard::OnOverlapEnter(engine::Collider& other) {
    // Entering counts as staying, so the hit lands on first contact.
    OnOverlapStay(other);
}

void Hazard::OnOverlapStay(engine::Collider& other) {
    HurtPlayer(other.object(), damage, transform().position(), knockback, knockUp);
}
