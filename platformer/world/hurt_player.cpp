/*
 * Applies one hit in a fixed order: refusals first, then damage, then the launch, which a respawn
 * skips.
 */
#include "platformer/world/hurt_player.h"

#include "engine/core/scene_object.h"
#include "platformer/libs/tags.h"
#include "platformer/player/player_health.h"
#include "platformer/player/player_mover.h"

bool HurtPlayer(engine::SceneObject& player, int damage, engine::Vector3 from, float knockback,
                float knockUp) {
    PlayerHealth* health = player.Get<PlayerHealth>();
    if (health == nullptr || !player.HasTag(kPlayerTag) || health->invulnerable() || damage <= 0) {
        return false;
    }
    health->Damage(damage);
    // Damage is positive here, so full hearts after the call are read as a refill by a respawn.
    const bool respawned = health->hearts == health->maxHearts;
    if (respawned) {
        return true;
    }
    if (PlayerMover* mover = player.Get<PlayerMover>()) {
        engine::Vector3 away = player.transform().position() - from;
        // Directly above or below the source nothing is left to normalise, so the player is thrown
        // backwards.
        away.y = 0.0f;
        away = engine::SqrMagnitude(away) > 0.0f ? engine::Normalize(away)
                                                 : player.transform().forward() * -1.0f;
        mover->Launch(away * knockback + engine::Vector3(0.0f, knockUp, 0.0f));
    }
    return true;
}
