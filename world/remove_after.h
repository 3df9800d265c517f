#pragma once

#include "engine/core/behaviour.h"

// Removes its object a fixed time after it was created: effects and short-lived props.
class RemoveAfter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<RemoveAfter>& t);

    float seconds = 2.0f; // of game time

    void OnCreate() override;
};
