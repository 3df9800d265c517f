#pragma once

#include "common/math.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

namespace engine {
class World;
}

// Plays the clip once at a world position; nothing when there is no clip.
void PlaySound(engine::World& world, const engine::Ref<engine::AudioClip>& clip,
               engine::Vector3 at);
