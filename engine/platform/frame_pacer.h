#pragma once

#include <cstdint>

namespace engine {

// The window's real clock: measures each frame and waits out the rest of a frame's share of
// a second at the target rate.
class FramePacer {
public:
    FramePacer();

    // Seconds since the previous call (the first call: since construction).
    double NextDelta();
    // Sleeps until 1/framesPerSecond has passed since the latest NextDelta; a rate of 0 or
    // less does not wait.
    void WaitForFrameEnd(int framesPerSecond) const;

    // Seconds of real time since the latest NextDelta.
    double Elapsed() const;

private:
    std::uint64_t frameStart_;
};

} // namespace engine
