/*
 * Times frames with SDL's performance counter. NextDelta moves the frame's start to now, and
 * Elapsed and WaitForFrameEnd count from that start, so NextDelta has to run once a frame before
 * the wait.
 */
#include "engine/platform/frame_pacer.h"

#include <SDL_timer.h>

namespace engine {

namespace {

// Sleeping is coarse; the last stretch of a frame is waited out by polling the clock.
constexpr double kSpinSeconds = 0.002;

double Seconds(std::uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

FramePacer::FramePacer() : frameStart_(SDL_GetPerformanceCounter()) {}

double FramePacer::NextDelta() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double delta = Seconds(now - frameStart_);
    frameStart_ = now;
    return delta;
}

double FramePacer::Elapsed() const {
    return Seconds(SDL_GetPerformanceCounter() - frameStart_);
}

void FramePacer::WaitForFrameEnd(int framesPerSecond) const {
    if (framesPerSecond <= 0) {
        return;
    }
    const double frame = 1.0 / framesPerSecond;
    // At 60 frames a second with 5 ms gone, 16.7 - 5 - 2 leaves 9.7 ms; the cast passes 9 to
    // SDL_Delay.
    const double sleep = frame - Elapsed() - kSpinSeconds;
    if (sleep > 0.0) {
        SDL_Delay(static_cast<std::uint32_t>(sleep * 1000.0));
    }
    while (Elapsed() < frame) {
    }
}

} // namespace engine
