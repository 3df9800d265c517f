/*
 * Sends a player who enters an unmarked pad to the target pad; the mark lives on the receiving
 * pad.
 */
#include "world/teleport.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

void Teleport::Describe(engine::TypeBuilder<Teleport>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("teleported", &Teleport::teleported);
    t.Field("target", &Teleport::target);
}

void Teleport::OnOverlapEnter(engine::Collider& other) {
    if (!other.object().HasTag(kPlayerTag) || teleported) {
        return;
    }
    Teleport& partner = *target;
    // Set before the player is moved, so the mark is in place when the partner reports the
    // overlap.
    partner.teleported = true;
    other.object().transform().SetPosition(partner.transform().position());
}

void Teleport::OnOverlapLeave(engine::Collider& other) {
    if (other.object().HasTag(kPlayerTag)) {
        teleported = false;
    }
}
