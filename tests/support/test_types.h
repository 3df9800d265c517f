#pragma once

// TEST TYPES: behaviours for the engine's own tests and tiny example scenes, linked only into
// tests and benchmarks. Scene files name them "testkit.Test...", so nothing mistakes them for
// game components.

#include "engine/core/event_list.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/scene/validatable.h"

#include <string>
#include <vector>

namespace testkit {

// Moves its object by `velocity` (units a second, world axes) every OnFrame.
class TestMover : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TestMover>& t);
    engine::Vector3 velocity;
    void OnFrame() override;
};

// Counts presses of a key and of a named button; mirrors the key count into a preference
// when `prefsKey` is set.
class TestKeyCounter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TestKeyCounter>& t);
    engine::Key key = engine::Key::Space;
    std::string button;
    std::string prefsKey;
    int presses = 0;
    int buttonPresses = 0;
    void OnFrame() override;
};

// Rides on a TestMover, which it requires: adding a rider adds a mover when there is none.
class TestRider : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TestRider>& t);
};

// Asks the application to quit once the frame count reaches `atFrame`.
class TestQuitter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TestQuitter>& t);
    int atFrame = 1;
    void OnFrame() override;
};

enum class TestMood { Calm, Busy };

struct TestRecord {
    static void Describe(engine::RecordBuilder<TestRecord>& r);
    std::string label;
    int weight = 1;
};

// One field of every kind scene files hold; warns in validation when `count` is negative.
class TestSampler : public engine::Behaviour, public engine::Validatable {
public:
    static void Describe(engine::TypeBuilder<TestSampler>& t);
    int count = 7;
    float ratio = 0.5f;
    bool flag = false;
    std::string text = "fresh";
    TestMood mood = TestMood::Calm;
    engine::Key key = engine::Key::None;
    engine::Vector3 offset;
    engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<int> numbers;
    TestRecord record;
    std::vector<TestRecord> records;
    engine::LayerMask mask;
    engine::EventList onUse;
    engine::Ref<engine::SceneObject> other;
    engine::Ref<engine::Transform> place;
    engine::Ref<TestMover> mover;
    engine::Ref<engine::SceneObject> spawn; // a template
    engine::Ref<engine::Asset> asset;
    void Validate(engine::ValidationReport& report) const override;

    void Bump(int amount) { count += amount; }

private:
    int _secret = 3;
};

void RegisterTestTypes(engine::TypeRegistry& types);

} // namespace testkit

template <> struct engine::EnumNames<testkit::TestMood> {
    using E = testkit::TestMood;
    static constexpr std::array entries{engine::EnumEntry<E>{E::Calm, "Calm"},
                                        engine::EnumEntry<E>{E::Busy, "Busy"}};
};
