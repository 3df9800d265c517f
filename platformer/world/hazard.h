#pragma once

#include "engine/core/behaviour.h"

// A trigger volume that hurts the player on touch and knocks it back, away from its centre.
class Hazard : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Hazard>& t);

    int damage = 1;         // hearts
    float knockback = 7.0f; // units per second away from the hazard
    float knockUp = 6.0f;   // units per second upwards

    void OnOverlapEnter(engine::Collider& other) override;
    void OnOverlapStay(engine::Collider& other) override;
};
