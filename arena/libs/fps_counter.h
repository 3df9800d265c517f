#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

// Shows the measured frame rate, refreshed every `frequency` seconds of game time.
class FPSCounter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<FPSCounter>& t);

    engine::Ref<engine::Text> FPS;
    float frequency = 0.5f;
    int framesPerSec = 0;

    void OnBegin() override;

    // Frames over a span of real seconds, to the nearest integer with halves to even.
    static int MeasuredRate(int frames, float span);

private:
    engine::Routine updateFPS();
};
