#pragma once

namespace engine {

// The world's clocks. Game time is scaled by the time scale; real time is not.
class Clock {
public:
    static constexpr float kPhysicsStep = 0.02f;  // seconds of game time a physics step
    static constexpr float kMaxCatchUp = 0.3333f; // seconds of game time a frame at most

    float gameTime() const { return static_cast<float>(gameTime_); }
    double preciseGameTime() const { return gameTime_; }
    // The frame's length in game time; inside a fixed step, the step's length.
    float frameTime() const { return inPhysicsStep_ ? kPhysicsStep : frameTime_; }
    float realFrameTime() const { return realFrameTime_; }
    float realTime() const { return static_cast<float>(realTime_); }
    float physicsTime() const { return static_cast<float>(physicsTime_); }
    int frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

private:
    friend class World;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double physicsTime_ = 0.0;
    double accumulator_ = 0.0;
    float frameTime_ = 0.0f;
    float realFrameTime_ = 0.0f;
    float timeScale_ = 1.0f;
    int frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inPhysicsStep_ = false;
};

} // namespace engine
