#pragma once

namespace engine {

// The world's clocks. Game time is scaled by the time scale; real time is not.
class Clock {
public:
    static constexpr float kFixedStep = 0.02f;    // seconds of game time a physics step
    static constexpr float kMaxCatchUp = 0.3333f; // seconds of game time a frame at most

    float time() const { return static_cast<float>(time_); }
    double preciseTime() const { return time_; }
    // The frame's length in game time; inside a fixed step, the step's length.
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float realTime() const { return static_cast<float>(realTime_); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    int frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class World;
    double time_ = 0.0;
    double realTime_ = 0.0;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    int frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

} // namespace engine
