#pragma once

#include "common/math.h"
#include "engine/core/behaviour.h"

// Spins its object about its own axes once a delay has passed; the spin rate eases from rest
// towards the goal rate.
class RotateObject : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<RotateObject>& t);

    engine::Vector3 RotateOffset; // goal rate, degrees per frame about own x, y, z
    engine::Vector3 RotateMulti;  // current rate, degrees per frame; not kept with the scene
    float m_delay = 0.0f;         // seconds after creation before the spin starts
    float m_Time = 0.0f;          // game time at creation

    void OnCreate() override;
    void OnFrame() override;
};
