/*
 * Checks for a null clip here, so callers can pass an optional sound unchecked.
 */
#include "platformer/libs/play_sound.h"

#include "engine/audio/audio_system.h"

void PlaySound(engine::World& world, const engine::Ref<engine::AudioClip>& clip,
               engine::Vector3 at) {
    if (clip != nullptr) {
        engine::AudioSystem::Of(world).PlayAtPoint(clip, at);
    }
}
