#pragma once

#include "common/math.h"

namespace engine {
class SceneObject;
}

// When the object is the player and can be hurt now: takes the damage and knocks the player
// away from `from`, level at `knockback` and up at `knockUp`. False when nothing happened.
bool HurtPlayer(engine::SceneObject& player, int damage, engine::Vector3 from, float knockback,
                float knockUp);
