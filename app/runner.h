#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {
class InputScript;
class World;
} // namespace engine

namespace game_app {

// What one run does besides the frames themselves.
struct RunPlan {
    float fps = 60.0f;
    bool fixedSteps = false;                        // a window run advances 1/fps a frame too
    std::optional<int> frameLimit;                  // none: until the game quits
    engine::InputScript* script = nullptr;          // timed input, for headless runs
    std::function<void(engine::World&)> afterFrame; // dumps, traces
    std::filesystem::path screenshotFile;           // a window run saves this frame
    int screenshotFrame = 0;
    std::function<void(engine::World&)> saveScene; // Ctrl+S in a window
};

// Drives the frames of a world until it quits or the plan's frame limit is reached.
// The headless runner advances a fixed 1/fps a frame; a window runner uses the real clock.
class Runner {
public:
    virtual ~Runner() = default;
    virtual void Run(engine::World& world, const RunPlan& plan) = 0;
};

class HeadlessRunner final : public Runner {
public:
    void Run(engine::World& world, const RunPlan& plan) override;
    // One frame: the script's due input, the frame, then the plan's after-frame work.
    void Step(engine::World& world, const RunPlan& plan);

private:
    double realTime_ = 0.0;
};

} // namespace game_app
