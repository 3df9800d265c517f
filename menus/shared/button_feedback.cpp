/*
 * Small stateless helpers that restyle a button's label and play its sounds. The setters use the
 * label unchecked, so a caller must first rule out the empty handle FindButtonLabel can return.
 */
#include "menus/shared/button_feedback.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

engine::Ref<engine::Text> FindButtonLabel(const engine::SceneObject& button) {
    return button.GetInChildren<engine::Text>();
}

void SetLabelSize(const engine::Ref<engine::Text>& label, int size) {
    label->fontSize = size;
}

void SetLabelColor(const engine::Ref<engine::Text>& label, engine::Color color) {
    label->color = color;
}

void PlayThrough(const engine::Ref<engine::AudioSource>& source,
                 const engine::Ref<engine::AudioClip>& sound) {
    // The clip is set first because Play starts whatever clip the source holds.
    source->clip = sound;
    source->Play();
}
