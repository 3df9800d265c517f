// One frame of the loop, read top-down in the order it runs:
//   1. the clocks advance and input is read ("pressed this frame" holds for the whole frame)
//   2. fixed steps while the game-time accumulator allows: OnPhysicsStep, then the physics
//      step with its overlap, contact and controller callbacks
//   3. pointer events go to the screen interface
//   4. OnFrame
//   5. routines whose wait is over resume
//   6. animation is evaluated
//   7. OnAfterAnimation
//   8. drawing and the immediate-mode pass
//   9. end of frame: destroys that are due, then the systems finish (scene loads and unloads)
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void World::Frame(float realDeltaSeconds) {
    AdvanceClocks(realDeltaSeconds);
    ForEachSystem([](WorldSystem& system) { system.ReadInput(); });

    RunPhysicsSteps();

    ForEachSystem([](WorldSystem& system) { system.DeliverPointerEvents(); });
    RunFrameList(Callback::OnFrame, &Behaviour::OnFrame);
    routines.ResumeDue();
    ForEachSystem([this](WorldSystem& system) { system.Animate(clock.frameTime()); });
    RunFrameList(Callback::OnAfterAnimation, &Behaviour::OnAfterAnimation);
    ForEachSystem([](WorldSystem& system) { system.Draw(); });

    DestroyDue();
    ForEachSystem([](WorldSystem& system) { system.EndFrame(); });
}

void World::AdvanceClocks(float realDeltaSeconds) {
    ++clock.frameCount_;
    log.SetFrame(clock.frameCount_);
    clock.realFrameTime_ = realDeltaSeconds;
    clock.realTime_ += realDeltaSeconds;
    const float scaled = std::min(realDeltaSeconds * clock.timeScale_, Clock::kMaxCatchUp);
    clock.frameTime_ = scaled;
    clock.gameTime_ += scaled;
}

void World::RunPhysicsSteps() {
    clock.accumulator_ += clock.frameTime_;
    // A tiny tolerance keeps steps from slipping a frame through rounding of the sums.
    while (clock.accumulator_ >= Clock::kPhysicsStep - 1e-7) {
        clock.accumulator_ -= Clock::kPhysicsStep;
        clock.physicsTime_ += Clock::kPhysicsStep;
        clock.inPhysicsStep_ = true;
        RunFrameList(Callback::OnPhysicsStep, &Behaviour::OnPhysicsStep);
        ForEachSystem([](WorldSystem& system) { system.FixedStep(Clock::kPhysicsStep); });
        clock.inPhysicsStep_ = false;
    }
}

// By index: a system's turn may add systems (a scene loaded in EndFrame whose OnCreate adds one).
void World::ForEachSystem(const std::function<void(WorldSystem&)>& turn) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        turn(*systems_[i]);
    }
}

} // namespace engine
