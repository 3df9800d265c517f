#pragma once

#include "engine/core/behaviour.h"

// Spins its object by a fixed step every frame, so the speed follows the frame rate.
class ItemRotation : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ItemRotation>& t);

    engine::Vector3 direction; // degrees about the own axes, each frame

    void OnAfterAnimation() override;
};
