#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

// The player's hearts: damage costs hearts and is followed by a short blink in which nothing
// hurts; losing the last heart or falling below the kill height puts the player back at the
// last checkpoint with full hearts.
class PlayerHealth : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PlayerHealth>& t);

    int maxHearts = 3;
    float invulnerableTime = 1.0f;        // seconds after a hit in which nothing hurts
    float blinkRate = 12.0f;              // times a second the body shows and hides meanwhile
    float killHeight = -10.0f;            // world height below which the player is put back
    engine::Ref<engine::Transform> model; // the drawn body that blinks
    engine::Ref<engine::AudioClip> hurtSound;
    int hearts = 3;

    bool invulnerable() const { return _invulnerableFor > 0.0f; }
    engine::Vector3 respawnPoint() const { return _respawnPoint; }

    // Nothing while invulnerable or for a non-positive amount; a hit that takes the last
    // heart respawns at once.
    void Damage(int amount);
    void SetCheckpoint(engine::Vector3 position);
    void Respawn();

    void OnBegin() override;
    void OnFrame() override;

private:
    void ShowModel(bool shown);

    float _invulnerableFor = 0.0f;
    engine::Vector3 _respawnPoint;
    int _respawns = 0;
};
