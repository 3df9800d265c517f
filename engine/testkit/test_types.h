#pragma once

// TEST TYPES: behaviours for the engine's own tests and tiny example scenes. The game does
// not use them; scene files name them "testkit.Test...", so nothing mistakes them for game
// components.

#include "engine/core/event_list.h"
#include "engine/core/world.h"
#include "engine/input/key.h"
#include "engine/scene/validatable.h"

#include <string>
#include <vector>

namespace engine::testkit {

// Moves its object by `velocity` (units a second, world axes) every OnFrame.
class TestMover : public Behaviour {
public:
    static void Describe(TypeBuilder<TestMover>& t);
    Vector3 velocity;
    void OnFrame() override;
};

// Counts presses of a key and of a named button; mirrors the key count into a preference
// when `prefsKey` is set.
class TestKeyCounter : public Behaviour {
public:
    static void Describe(TypeBuilder<TestKeyCounter>& t);
    Key key = Key::Space;
    std::string button;
    std::string prefsKey;
    int presses = 0;
    int buttonPresses = 0;
    void OnFrame() override;
};

// Rides on a TestMover, which it requires: adding a rider adds a mover when there is none.
class TestRider : public Behaviour {
public:
    static void Describe(TypeBuilder<TestRider>& t);
};

// Asks the application to quit once the frame count reaches `atFrame`.
class TestQuitter : public Behaviour {
public:
    static void Describe(TypeBuilder<TestQuitter>& t);
    int atFrame = 1;
    void OnFrame() override;
};

enum class TestMood { Calm, Busy };

struct TestRecord {
    static void Describe(RecordBuilder<TestRecord>& r);
    std::string label;
    int weight = 1;
};

// One field of every kind scene files hold; warns in validation when `count` is negative.
class TestSampler : public Behaviour, public Validatable {
public:
    static void Describe(TypeBuilder<TestSampler>& t);
    int count = 7;
    float ratio = 0.5f;
    bool flag = false;
    std::string text = "fresh";
    TestMood mood = TestMood::Calm;
    Key key = Key::None;
    Vector3 offset;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<int> numbers;
    TestRecord record;
    std::vector<TestRecord> records;
    LayerMask mask;
    EventList onUse;
    Ref<SceneObject> other;
    Ref<Transform> place;
    Ref<TestMover> mover;
    Ref<SceneObject> spawn; // a template
    Ref<Asset> asset;
    void Validate(ValidationReport& report) const override;

    void Bump(int amount) { count += amount; }

private:
    int _secret = 3;
};

void RegisterTestTypes(TypeRegistry& types);

} // namespace engine::testkit

template <> struct engine::EnumNames<engine::testkit::TestMood> {
    using E = engine::testkit::TestMood;
    static constexpr std::array entries{EnumEntry<E>{E::Calm, "Calm"},
                                        EnumEntry<E>{E::Busy, "Busy"}};
};
