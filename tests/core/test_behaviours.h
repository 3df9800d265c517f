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
    std::vector<std::string>* journal = nullptr;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(label + ":" + what);
        }
    }
};

// Runs whatever the test gives it in Update.
class Scripted : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Scripted>& t) { t.Extends<engine::Behaviour>(); }

    std::function<void(Scripted&)> onUpdate;
    int updates = 0;

    void Update() override {
        ++updates;
        if (onUpdate) {
            onUpdate(*this);
        }
    }
};

inline void RunFrames(engine::World& world, int frames, float fps = 60.0f) {
    for (int i = 0; i < frames; ++i) {
        world.Frame(1.0f / fps);
    }
}

} // namespace core_test
