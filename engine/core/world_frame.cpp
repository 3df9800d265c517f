// One frame of the loop, read top-down in the order it runs:
//   1. the clocks advance and input is read ("pressed this frame" holds for the whole frame)
//   2. fixed steps while the game-time accumulator allows: OnPhysicsStep, then the physics
//      step with its overlap, contact and controller callbacks
//   3. behaviours that have not begun begin, then pointer events go to the screen interface
//   4. OnFrame
//   5. routines whose wait is over resume
//   6. animation is evaluated
//   7. OnAfterAnimation
//   8. drawing and the immediate-mode pass
//   9. end of frame: destroys that are due, then the systems finish (scene loads and unloads)
// While the world is being edited, game time stands still: input, the frame callbacks of the
// behaviours that run while editing, drawing and the end of the frame, nothing else.
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void World::Frame(float realDeltaSeconds) {
    AdvanceClocks(realDeltaSeconds); // 1
    if (editing) {
        EditFrame();
        return;
    }
    ForEachSystem([](WorldSystem& system) { system.ReadInput(); }); // 1
    RunPhysicsSteps();                                              // 2
    RunPendingBegins(); // before their first pointer event, as before their first frame call
    ForEachSystem([](WorldSystem& system) { system.DeliverPointerEvents(); });         // 3
    RunFrameList<&Behaviour::OnFrame>(Callback::OnFrame);                              // 4
    routines.ResumeDue();                                                              // 5
    ForEachSystem([this](WorldSystem& system) { system.Animate(clock.frameTime()); }); // 6
    RunFrameList<&Behaviour::OnAfterAnimation>(Callback::OnAfterAnimation);            // 7
    ForEachSystem([](WorldSystem& system) { system.Draw(); });                         // 8
    DestroyDue();                                                                      // 9
    ForEachSystem([](WorldSystem& system) { system.EndFrame(); });                     // 9
}

void World::AdvanceClocks(float realDeltaSeconds) {
    ++clock.frameCount_;
    log.SetFrame(clock.frameCount_);
    clock.realFrameTime_ = realDeltaSeconds;
    clock.realTime_ += realDeltaSeconds;
    const float scaled =
        editing ? 0.0f : std::min(realDeltaSeconds * clock.timeScale_, Clock::kMaxCatchUp);
    clock.frameTime_ = scaled;
    clock.gameTime_ += scaled;
}

void World::EditFrame() {
    ForEachSystem([](WorldSystem& system) { system.ReadInput(); });
    RunPendingBegins(true);
    const auto& entries = frameLists_[FrameListOf(Callback::OnFrame)];
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = entries[i];
        if (behaviour != nullptr && behaviour->begun_ && behaviour->type().runsWhileEditing) {
            Guard(*behaviour, CallbackName(Callback::OnFrame), [&] { behaviour->OnFrame(); });
        }
    }
    CompactFrameLists();
    ForEachSystem([](WorldSystem& system) { system.Draw(); });
    DestroyDue();
    ForEachSystem([](WorldSystem& system) { system.EndFrame(); });
}

void World::RunPhysicsSteps() {
    clock.accumulator_ += clock.frameTime_;
    // A tiny tolerance keeps steps from slipping a frame through rounding of the sums.
    while (clock.accumulator_ >= Clock::kPhysicsStep - 1e-7) {
        clock.accumulator_ -= Clock::kPhysicsStep;
        clock.physicsTime_ += Clock::kPhysicsStep;
        clock.inPhysicsStep_ = true;
        RunFrameList<&Behaviour::OnPhysicsStep>(Callback::OnPhysicsStep);
        ForEachSystem([](WorldSystem& system) { system.FixedStep(Clock::kPhysicsStep); });
        clock.inPhysicsStep_ = false;
    }
}

// Pending begins run first, so no behaviour gets a frame callback before its OnBegin.
template <void (Behaviour::*method)()> void World::RunFrameList(Callback callback) {
    RunPendingBegins();
    const char* name = CallbackName(callback);
    auto& entries = frameLists_[FrameListOf(callback)];
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = entries[i];
        if (behaviour != nullptr && behaviour->begun_) {
            Guard(*behaviour, name, [&] { (behaviour->*method)(); });
        }
    }
    CompactFrameLists();
}

// Unlike the frame lists above it runs while editing too and starts no begins: it draws.
void World::RunImmediateUi() {
    const char* name = CallbackName(Callback::OnImmediateUi);
    auto& entries = frameLists_[FrameListOf(Callback::OnImmediateUi)];
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = entries[i]) {
            Guard(*behaviour, name, [behaviour] { behaviour->OnImmediateUi(); });
        }
    }
    CompactFrameLists();
}

// By index: a system's turn may add systems (a scene loaded in EndFrame whose OnCreate adds one).
template <class Turn> void World::ForEachSystem(const Turn& turn) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        turn(*systems_[i]);
    }
}

} // namespace engine
