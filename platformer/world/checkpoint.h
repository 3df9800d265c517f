#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

// A trigger volume that becomes the player's respawn point when the player enters it, and
// shows so by giving its marker another material.
class Checkpoint : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Checkpoint>& t);

    engine::Vector3 spawnOffset{0.0f, 1.1f, 0.0f}; // from the checkpoint to the respawn point
    engine::Ref<engine::Renderer> marker;
    engine::Ref<engine::Material> reachedMaterial;
    engine::Ref<engine::AudioClip> reachedSound;
    bool reached = false;

    void OnOverlapEnter(engine::Collider& other) override;
};
