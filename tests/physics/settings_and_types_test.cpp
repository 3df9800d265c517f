/*
 * Checks how physics settings and component types are read from JSON and what they start with.
 * Settings::Read looks up the handler stored under "physics" and runs it on the parsed text, so
 * its effects show in the fixture's physics object. The lock test first calls the field reader for
 * Locks directly, then goes through the field table of a live body. Both routes pass a
 * NoReferences reader, which throws a FieldError if a value asks for an object.
 */
#include "engine/core/detail/world_hooks.h"
#include "physics_scene.h"

namespace physics_test {
namespace {

// A reader for values that hold no references.
class NoReferences : public engine::FieldReader {
public:
    engine::Entity* ReadRef(const nlohmann::json&, const engine::RefTarget&) override {
        throw engine::FieldError("no references here");
    }
};

class Settings : public PhysicsScene {
protected:
    void Read(const char* text) {
        NoReferences references;
        (*engine::detail::WorldHooks::FindSceneSetting(world, "physics"))(
            nlohmann::json::parse(text), references);
    }
};

TEST_F(Settings, SceneSettingsSetTheLayerMatrixTriggersAndGravity) {
    Read(R"({"separateLayers": [[11, 11], [3, 7]], "raysHitTriggers": false,
             "gravity": [0, -3, 1]})");
    EXPECT_FALSE(physics.LayersCollide(11, 11));
    // The pair was given as 3, 7 and is asked for as 7, 3, so a separated pair must hold in both
    // orders. Layer 3 still collides with itself.
    EXPECT_FALSE(physics.LayersCollide(7, 3));
    EXPECT_TRUE(physics.LayersCollide(3, 3));
    EXPECT_FALSE(physics.raysHitTriggers);
    ExpectNear(physics.gravity, {0, -3, 1});
}

TEST_F(Settings, BadSettingsAreRefusedWithTheirReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {{R"({"separateLayers": [[11]]})", "pair of layers"},
                 {R"({"separateLayers": [[11, 40]]})", "0 to 31"},
                 {R"({"separateLayers": 11})", "list of"},
                 {R"({"raysHitTriggers": 1})", "true or false"},
                 {R"({"gravity": [0, 1]})", ""},
                 {R"({"gravty": [0, 1, 0]})", "unknown physics setting 'gravty'"},
                 {R"([1])", "expected an object"}};
    for (const auto& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const engine::FieldError& error) {
            // An empty reason is found at position 0, so the two-number gravity case checks only
            // that a FieldError is thrown.
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
                << c.text << ": " << error.what();
        }
    }
    // A pair set directly from code has its range checked too, but fails with an EngineError.
    EXPECT_THROW(physics.SetLayersCollide(-1, 3, false), engine::EngineError);
}

TEST_F(Settings, TypesAreRegisteredWithTheDefaultsOfFreshComponents) {
    engine::World plain;
    engine::RegisterPhysicsTypes(plain.types);
    for (const char* name :
         {"BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterController", "RigidBody"}) {
        EXPECT_NE(plain.types.Find(name), nullptr) << name;
    }
    // This body hangs on no scene object, so what it returns are the defaults of the class itself.
    const engine::RigidBody body;
    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(body.angularDrag(), 0.05f);
    EXPECT_TRUE(body.gravity());
    const engine::TypeInfo& sphere = engine::TypeInfoOf<engine::SphereCollider>();
    for (const char* field : {"enabled", "trigger", "center", "radius"}) {
        EXPECT_NE(sphere.FindField(field), nullptr) << field;
    }
    const engine::TypeInfo& controller = engine::TypeInfoOf<engine::CharacterController>();
    for (const char* field : {"radius", "height", "center", "maxSlope", "stepHeight", "skin"}) {
        EXPECT_NE(controller.FindField(field), nullptr) << field;
    }
}

TEST_F(Settings, AxisLocksReadFromNamesListsAndNumbers) {
    using engine::Locks;
    NoReferences references;
    const auto read = [&](const char* text) {
        Locks value{};
        engine::FieldTraits<Locks>::Read(value, nlohmann::json::parse(text), references);
        return static_cast<int>(value);
    };
    EXPECT_EQ(read("112"), 112);
    EXPECT_EQ(read(R"("All")"), 126);
    // Names in a list are joined bit by bit: 116 is 4 + 16 + 32 + 64, all of them within the 126
    // that "All" gives.
    EXPECT_EQ(read(R"(["PositionY", "Rotation"])"), 116);
    EXPECT_THROW(read(R"("FreezeEverything")"), engine::FieldError);
    // 126 is 2 + 4 + 8 + 16 + 32 + 64, so the bit of value 1 is no lock and a number holding it is
    // refused.
    EXPECT_THROW(read("1"), engine::FieldError);

    auto& cube = Object("Cube", {0, 0, 0});
    auto& body = cube.Add<engine::RigidBody>();
    const engine::FieldInfo<engine::Component>* field = body.type().FindField("locks");
    ASSERT_NE(field, nullptr);
    // A list may mix names and numbers: the 2 of PositionX joined with 64 gives 66.
    field->read(body, nlohmann::json::parse(R"(["PositionX", 64])"), references);
    EXPECT_EQ(static_cast<int>(body.locks()), 66);
}

} // namespace
} // namespace physics_test
