#include "test_behaviours.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

enum class Mood { Calm, Angry };

} // namespace

template <> struct engine::EnumNames<Mood> {
    static constexpr std::array entries{EnumEntry<Mood>{Mood::Calm, "Calm"},
                                        EnumEntry<Mood>{Mood::Angry, "Angry"}};
};

namespace {

struct Waypoint {
    Vector3 position;
    float pause = 1.0f;
    static void Describe(RecordBuilder<Waypoint>& r) {
        r.Field("position", &Waypoint::position);
        r.Field("pause", &Waypoint::pause);
    }
};

class Walker : public Behaviour {
public:
    static void Describe(TypeBuilder<Walker>& t) {
        t.Extends<Behaviour>();
        t.Field("speed", &Walker::speed);
        t.Field("mood", &Walker::mood);
        t.Field("route", &Walker::route);
        t.Private("_steps", &Walker::_steps);
        t.Method("Stop", &Walker::Stop);
    }
    float speed = 2.0f;
    Mood mood = Mood::Calm;
    std::vector<Waypoint> route;
    int _steps = 0;
    void Stop() { speed = 0.0f; }
    void OnFrame() override { ++_steps; }
};

class Runner : public Walker {
public:
    static void Describe(TypeBuilder<Runner>& t) {
        t.Extends<Walker>();
        t.Field("stamina", &Runner::stamina);
    }
    float stamina = 5.0f;
};

class NoRefs : public FieldReader, public FieldWriter {
public:
    Entity* ReadRef(const nlohmann::json&, const RefTarget&) override { return nullptr; }
    nlohmann::json WriteRef(const Entity*) override { return nullptr; }
};

TEST(TypeRegistry, DescribesNamesBasesFieldsAndCallbacks) {
    World world;
    world.types.Register<Runner>();
    const TypeInfo* runner = world.types.Find("Runner");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->base, world.types.Find("Walker"));
    EXPECT_TRUE(runner->IsA(TypeInfoOf<Behaviour>()));
    std::vector<std::string> names;
    for (const auto& field : runner->fields) {
        names.push_back(field.name + (field.isPublic ? "" : "(private)"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"enabled", "speed", "mood", "route",
                                               "_steps(private)", "stamina"}));
    EXPECT_NE(runner->FindMethod("Stop"), nullptr);
    EXPECT_TRUE(runner->Overrides(Callback::OnFrame));
    EXPECT_FALSE(runner->Overrides(Callback::OnCreate));
}

TEST(TypeRegistry, FieldsWriteAndReadThroughTheirKinds) {
    World world;
    Runner& runner = world.CreateObject("R").Add<Runner>();
    NoRefs refs;
    const TypeInfo& type = runner.type();
    type.FindField("mood")->read(runner, "Angry", refs);
    type.FindField("route")->read(runner, nlohmann::json::parse(R"([{"position": [1, 2, 3]}])"),
                                  refs);
    type.FindField("speed")->read(runner, 0.1, refs);
    EXPECT_EQ(runner.mood, Mood::Angry);
    ASSERT_EQ(runner.route.size(), 1u);
    EXPECT_EQ(runner.route[0].position, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(runner.route[0].pause, 1.0f);
    EXPECT_EQ(type.FindField("speed")->write(runner, refs).dump(), "0.1");
    EXPECT_EQ(type.FindField("mood")->write(runner, refs), "Angry");

    const auto readFails = [&](const char* field, const char* json) {
        try {
            type.FindField(field)->read(runner, nlohmann::json::parse(json), refs);
        } catch (const FieldError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(readFails("speed", "\"fast\""), "expected a number");
    EXPECT_EQ(readFails("mood", "\"Happy\""), "expected one of Calm, Angry (or its number)");
    EXPECT_EQ(readFails("route", R"([{"height": 1}])"),
              "entry 0: unknown field 'height' of Waypoint");
    EXPECT_EQ(readFails("enabled", "1"), "expected true or false");
}

} // namespace
