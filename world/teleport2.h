#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

// A one-way pad: the player entering it is put at the destination, and the pad's own audio
// source plays the clip once.
class Teleport2 : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Teleport2>& t);

    engine::Ref<engine::SceneObject> tl; // the destination
    engine::Ref<engine::AudioClip> clip;

    void OnOverlapEnter(engine::Collider& other) override;
};
