#pragma once

#include "engine/core/behaviour.h"

// A level-building aid, run while editing too: on request it pushes its decal along its facing
// until it sits a small gap in front of the first surface ahead.
class decal_shift : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<decal_shift>& t);

    bool PressHereToMove = false; // one-shot request, cleared once served
    float LookDistance = 10.0f;   // units; only nearer surfaces count
    float Bias = 0.05f;           // units of gap left before the surface

    void OnFrame() override;
    void DoMoveDecal();
};
