/*
 * Shared helpers for the engine tests: a behaviour that journals its callbacks, one that runs a
 * lambda each frame, and a loop that advances a world by equal steps.
 */
#pragma once

#include "engine/core/world.h"

#include <functional>
#include <string>
#include <vector>

namespace core_test {

// Records every callback it gets, in order, into a shared journal.
class Recorder : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Recorder>& t) {
        t.Extends<engine::Behaviour>();
        t.Field("label", &Recorder::label);
    }

    std::string label;
    // Not owned. Notes are dropped while it is null, and once set it must outlive the behaviour,
    // since teardown still reports.
    std::vector<std::string>* journal = nullptr;

    void OnCreate() override { Note("OnCreate"); }
    void OnActivate() override { Note("OnActivate"); }
    void OnBegin() override { Note("OnBegin"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnAfterAnimation() override { Note("OnAfterAnimation"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void OnRemove() override { Note("OnRemove"); }

private:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(label + ":" + what);
        }
    }
};

// Runs whatever the test gives it in OnFrame.
class Scripted : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Scripted>& t) { t.Extends<engine::Behaviour>(); }

    std::function<void(Scripted&)> onFrame;
    int updates = 0;

    void OnFrame() override {
        // Raised before the call, so the lambda sees 1 in its first frame and the count holds even
        // if it throws.
        ++updates;
        // Calling an empty std::function would throw.
        if (onFrame) {
            onFrame(*this);
        }
    }
};

// At the default rate, 60 frames advance the world by about one second.
inline void RunFrames(engine::World& world, int frames, float fps = 60.0f) {
    for (int i = 0; i < frames; ++i) {
        world.Frame(1.0f / fps);
    }
}

} // namespace core_test
