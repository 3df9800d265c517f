/*
 * Measures the frame rate in an endless routine that OnBegin starts, and writes it to a text. Each
 * round compares the frame count and real time from before and after a wait.
 */
#include "arena/libs/fps_counter.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"

#include <string>

void FPSCounter::Describe(engine::TypeBuilder<FPSCounter>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("FPS", &FPSCounter::FPS);
    t.Field("frequency", &FPSCounter::frequency);
    t.Field("framesPerSec", &FPSCounter::framesPerSec);
}

void FPSCounter::OnBegin() {
    StartRoutine(updateFPS());
}

// 30 frames in 0.5 s give 60; 45 frames in 2 s give 22.5, which rounds to 22.
int FPSCounter::MeasuredRate(int frames, float span) {
    return engine::RoundToInt(static_cast<float>(frames) / span);
}

engine::Routine FPSCounter::updateFPS() {
    const engine::Clock& clock = world().clock;
    while (true) {
        const int lastFrameCount = clock.frameCount();
        const float lastTime = clock.realTime();
        // The wait may overshoot, so the rate is worked out from the measured span and not from
        // frequency.
        co_await engine::Wait{frequency};
        framesPerSec =
            MeasuredRate(clock.frameCount() - lastFrameCount, clock.realTime() - lastTime);
        FPS->text = std::to_string(framesPerSec);
    }
}
