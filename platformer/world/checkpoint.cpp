/*
 * Handles the player entering a checkpoint: the respawn point moves here through PlayerHealth, and
 * the sound and marker change are played once, guarded by the saved `reached` flag.
 */
#include "platformer/world/checkpoint.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "platformer/libs/play_sound.h"
#include "platformer/libs/tags.h"
#include "platformer/player/player_health.h"

void Checkpoint::Describe(engine::TypeBuilder<Checkpoint>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("spawnOffset", &Checkpoint::spawnOffset);
    t.Field("marker", &Checkpoint::marker);
    t.Field("reachedMaterial", &Checkpoint::reachedMaterial);
    t.Field("reachedSound", &Checkpoint::reachedSound);
    t.Field("reached", &Checkpoint::reached);
}

void Checkpoint::OnOverlapEnter(engine::Collider& other) {
    PlayerHealth* health = other.object().Get<PlayerHealth>();
    if (health == nullptr || !other.object().HasTag(kPlayerTag)) {
        return;
    }
    // Set on every entry, even when already reached, so walking back to an earlier checkpoint
    // makes that one the respawn point again.
    health->SetCheckpoint(transform().position() + spawnOffset);
    if (!reached) {
        PlaySound(world(), reachedSound, transform().position());
        if (marker != nullptr && reachedMaterial != nullptr) {
            marker->SetSharedMaterial(reachedMaterial);
        }
    }
    reached = true;
}
