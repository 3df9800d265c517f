/*
 * Defines the small components and the record that test scenes are built from. Each type lists its
 * fields in Describe, which lets scene files set them by name, and RegisterTestTypes must add the
 * components to a world's registry before a scene that uses them is read. The OnFrame methods give
 * tests something to observe: movement, counted presses and a program that quits.
 */
#include "tests/support/test_types.h"

#include "engine/input/input_system.h"
#include "engine/prefs/preferences.h"

namespace testkit {

void TestMover::Describe(engine::TypeBuilder<TestMover>& t) {
    t.Extends<engine::Behaviour>();
    // The string is the key used in scene files, so changing it breaks every scene that sets the
    // field.
    t.Field("velocity", &TestMover::velocity);
}

void TestMover::OnFrame() {
    // Velocity is per second: 2 along x in a frame of 0.02 seconds moves the object by 0.04. World
    // axes keep its own rotation from turning the path.
    transform().Translate(velocity * world().clock.frameTime(), engine::Axes::World);
}

void TestKeyCounter::Describe(engine::TypeBuilder<TestKeyCounter>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("key", &TestKeyCounter::key);
    t.Field("button", &TestKeyCounter::button);
    t.Field("prefsKey", &TestKeyCounter::prefsKey);
    t.Field("presses", &TestKeyCounter::presses);
    t.Field("buttonPresses", &TestKeyCounter::buttonPresses);
}

void TestKeyCounter::OnFrame() {
    engine::InputSystem& input = engine::InputSystem::Of(world());
    if (input.KeyPressed(key)) {
        ++presses;
        // An empty prefsKey means that nothing is saved; otherwise each press stores the new
        // running total.
        if (!prefsKey.empty()) {
            engine::Preferences::Of(world()).WriteInt(prefsKey, presses);
        }
    }
    // Counted apart from the key, so one press can raise both counters when the button is bound to
    // that same key.
    if (!button.empty() && input.ButtonPressed(button)) {
        ++buttonPresses;
    }
}

void TestRider::Describe(engine::TypeBuilder<TestRider>& t) {
    t.Extends<engine::Behaviour>();
    // Adding a rider also brings in a TestMover, which the loader tests rely on.
    t.Requires<TestMover>();
}

void TestQuitter::Describe(engine::TypeBuilder<TestQuitter>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("atFrame", &TestQuitter::atFrame);
}

void TestQuitter::OnFrame() {
    // Tests for at least atFrame, so a component that starts running after that frame still quits.
    if (world().clock.frameCount() >= atFrame) {
        world().application.Quit();
    }
}

// A record is a value inside a component's field, not a component, so RegisterTestTypes does not
// list it.
void TestRecord::Describe(engine::RecordBuilder<TestRecord>& r) {
    r.Field("label", &TestRecord::label);
    r.Field("weight", &TestRecord::weight);
}

void TestSampler::Describe(engine::TypeBuilder<TestSampler>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("count", &TestSampler::count);
    t.Field("ratio", &TestSampler::ratio);
    t.Field("flag", &TestSampler::flag);
    t.Field("text", &TestSampler::text);
    t.Field("mood", &TestSampler::mood);
    t.Field("key", &TestSampler::key);
    t.Field("offset", &TestSampler::offset);
    t.Field("tint", &TestSampler::tint);
    t.Field("numbers", &TestSampler::numbers);
    t.Field("record", &TestSampler::record);
    t.Field("records", &TestSampler::records);
    t.Field("mask", &TestSampler::mask);
    t.Field("onUse", &TestSampler::onUse);
    t.Field("other", &TestSampler::other);
    t.Field("place", &TestSampler::place);
    t.Field("mover", &TestSampler::mover);
    t.Field("spawn", &TestSampler::spawn);
    t.Field("asset", &TestSampler::asset);
    t.Private("_secret", &TestSampler::_secret);
    // Makes Bump available by name to event bindings in a scene file, such as those of onUse.
    t.Method("Bump", &TestSampler::Bump);
}

void TestSampler::Validate(engine::ValidationReport& report) const {
    // Only warns and leaves the value as it is; 0 is accepted.
    if (count < 0) {
        report.Warn("count should not be negative");
    }
}

void RegisterTestTypes(engine::TypeRegistry& types) {
    types.Register<TestMover>();
    types.Register<TestKeyCounter>();
    types.Register<TestRider>();
    types.Register<TestQuitter>();
    types.Register<TestSampler>();
}

} // namespace testkit
