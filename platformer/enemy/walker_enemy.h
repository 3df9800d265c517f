#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace engine {
class CharacterController;
}

// A walker on its own character controller: patrols between two points, chases the player
// it can see within its sight radius, stops at ledges, hurts the player on touch and is
// defeated by a stomp from above, which bounces the player up.
class WalkerEnemy : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<WalkerEnemy>& t);

    engine::Vector3 pointA; // world positions of the patrol's ends
    engine::Vector3 pointB;
    float patrolSpeed = 1.8f; // units per second
    float chaseSpeed = 3.2f;  // units per second
    float sightRadius = 6.0f;
    float wakeRadius =
        20.0f; // units; farther from the player it stands still and costs nothing // units
    float turnSpeed = 360.0f;             // degrees per second
    float gravity = 25.0f;                // units per second per second
    int damage = 1;                       // hearts
    float knockback = 7.0f;               // units per second, level
    float knockUp = 6.0f;                 // units per second, up
    float stompBounce = 9.0f;             // units per second the player bounces up
    float stompMargin = 0.2f;             // units above the centre the player's feet must be
    float touchReach = 0.25f;             // units between the capsules that still touch
    engine::Ref<engine::Transform> model; // squashed when defeated
    engine::Ref<engine::AudioClip> stompSound;
    bool defeated = false;

    bool SeesPlayer() const;

    void OnBegin() override;
    void OnFrame() override;

private:
    void Defeat();
    // Whether the player's capsule comes within the touch reach of this one's.
    bool Touches(const engine::CharacterController& body) const;
    // Stomped from above, or hurting the player on any other touch.
    void MeetPlayer();
    void FindPlayer();
    engine::Vector3 Goal();
    // Whether there is ground to walk onto this way, so it never walks off a ledge.
    bool GroundAhead(engine::Vector3 walk) const;

    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::Transform> _player;
    bool _towardsB = true;
    bool _chasing = false;
    float _fallSpeed = 0.0f;
};
