#pragma once

#include "common/color.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
} // namespace engine

// What both kinds of menu button do to give feedback: find their label, restyle it, and play a
// sound through the button's one audio source.

// The first text on the button's object or below it; empty when there is none.
engine::Ref<engine::Text> FindButtonLabel(const engine::SceneObject& button);

void SetLabelSize(const engine::Ref<engine::Text>& label, int size);
void SetLabelColor(const engine::Ref<engine::Text>& label, engine::Color color);

// Replaces the source's clip, so a new sound cuts off the one playing.
void PlayThrough(const engine::Ref<engine::AudioSource>& source,
                 const engine::Ref<engine::AudioClip>& sound);
