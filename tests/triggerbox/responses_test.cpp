/*
 * Runs single responses without a trigger box and checks what they do to preferences, scenes and
 * other objects. Loaded builds a scene from some extra objects and one or more components on an
 * object named Holder, and returns the first response; the test then calls ExecuteAction itself.
 * Most tests are tables of JSON fields with the expected outcome, each case in a world of its own
 * so that nothing carries over. Effects that need time, such as a moving door, a background load
 * or a destroyed object, are checked only after further steps.
 */
#include "trigger_world.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/text_label.h"
#include "triggerbox/gallery/sliding_door.h"
#include "triggerbox/responses/load_level_response.h"
#include "triggerbox/responses/modify_gameobject_response.h"
#include "triggerbox/responses/player_pref_response.h"
#include "triggerbox/responses/send_message_response.h"
#include "triggerbox/responses/spawn_gameobject_response.h"

#include <gtest/gtest.h>

#include <functional>

namespace triggerbox_test {
namespace {

using namespace Quillon::Component;

// The value is written as the given type. The first function prepares the store and may be empty;
// the second decides whether the store is right afterwards.
struct PrefWriteCase {
    const char* type;
    const char* value;
    std::function<void(engine::Preferences&)> before;
    std::function<bool(const engine::Preferences&)> after;
};

TEST(PlayerPrefResponse, WritesValuesAndStepsNumbers) {
    // A missing key counts as 0, so "++" gives 1 and "--" gives -1; a stored 41 becomes 42 and a
    // stored 2.5 becomes 3.5. For a String, "++" is ordinary text and is stored as it stands. A
    // value that does not parse, such as "seven", leaves the old 3 alone, while "gold" replaces an
    // integer under the same key.
    const PrefWriteCase cases[] = {
        {"Int", "++", {}, [](auto& p) { return p.ReadInt("k") == 1; }},
        {"Int", "--", {}, [](auto& p) { return p.ReadInt("k") == -1; }},
        {"Int", "++", [](auto& p) { p.WriteInt("k", 41); },
         [](auto& p) { return p.ReadInt("k") == 42; }},
        // A key of another kind reads as 0.
        {"Int", "++", [](auto& p) { p.WriteString("k", "x"); },
         [](auto& p) { return p.ReadInt("k") == 1; }},
        {"Int", "-7", {}, [](auto& p) { return p.ReadInt("k") == -7; }},
        {"Int", "seven", [](auto& p) { p.WriteInt("k", 3); },
         [](auto& p) { return p.ReadInt("k") == 3; }},
        {"Float", "2.5", {}, [](auto& p) { return p.ReadFloat("k") == 2.5f; }},
        {"Float", "++", [](auto& p) { p.WriteFloat("k", 2.5f); },
         [](auto& p) { return p.ReadFloat("k") == 3.5f; }},
        {"Float", "--", {}, [](auto& p) { return p.ReadFloat("k") == -1.0f; }},
        {"String", "++", {}, [](auto& p) { return p.ReadString("k") == "++"; }},
        {"String", "gold", [](auto& p) { p.WriteInt("k", 1); },
         [](auto& p) { return p.ReadString("k") == "gold"; }},
    };
    for (const PrefWriteCase& c : cases) {
        TriggerWorld scene;
        auto& response = Loaded<PlayerPrefResponse>(
            scene, "",
            std::string(R"({"type": "Quillon.Component.PlayerPrefResponse", "setPlayerPrefKey": "k",
                "setPlayerPrefType": ")") +
                c.type + R"(", "setPlayerPrefVal": ")" + c.value + R"("})");
        engine::Preferences& store = engine::Preferences::Of(scene.world());
        // Calling an empty std::function throws, so cases without preparation have to be skipped
        // here.
        if (c.before) {
            c.before(store);
        }
        // The result is true even for the value that cannot be parsed, so it does not tell whether
        // anything was written.
        EXPECT_TRUE(response.ExecuteAction());
        EXPECT_TRUE(c.after(store)) << c.type << " " << c.value << ": " << store.ToJson().dump();
    }
}

// The value 3 is a good integer, so only the absent key can be the reason that nothing is stored.
TEST(PlayerPrefResponse, AnEmptyKeyWritesNothing) {
    TriggerWorld scene;
    auto& response = Loaded<PlayerPrefResponse>(
        scene, "", R"({"type": "Quillon.Component.PlayerPrefResponse", "setPlayerPrefVal": "3"})");
    response.ExecuteAction();
    EXPECT_FALSE(engine::Preferences::Of(scene.world()).Has(""));
}

// The fields are a fragment of JSON that completes the response; the check gets the world after
// the message was sent and may step it further.
struct MessageCase {
    const char* fields;
    std::function<bool(TriggerWorld&)> check;
};

TEST(SendMessageResponse, SendsEveryKindOfArgument) {
    // The inner function copies y because it runs after doorAt has returned. All door cases share
    // one step count, chosen for the longest way, and a door that has arrived early simply stays
    // where it is.
    const auto doorAt = [](float y) {
        return [y](TriggerWorld& scene) {
            scene.Step(400); // 12 units at 2 a second
            return std::abs(scene.Find("Door").transform().position().y - y) < 1e-4f;
        };
    };
    const auto board = [](const char* text) {
        return [text](TriggerWorld& scene) {
            return scene.Find("Board").Get<engine::TextLabel>()->text == text;
        };
    };
    // The numeric cases show the text being converted to the argument type: "12" moves the door to
    // 12 and "5" reaches the board as a number that it prints after its prefix. A method that does
    // not exist leaves the board empty and, by the check at the end of the loop, logs no error.
    const MessageCase cases[] = {
        {R"("messageTargetName": "Door", "messageFunctionName": "Open")", doorAt(3.0f)},
        // An empty value calls without argument whatever the type says.
        {R"("messageTargetName": "Door", "messageFunctionName": "Open", "parameterType": "Int")",
         doorAt(3.0f)},
        {R"("messageTargetName": "Door", "messageFunctionName": "OpenBy", "parameterType": "Float", "parameterValue": "12")",
         doorAt(12.0f)},
        {R"("messageTargetName": "Door", "messageFunctionName": "OpenBy", "parameterType": "Int", "parameterValue": "2")",
         doorAt(2.0f)},
        {R"("messageTarget": {"object": "board"}, "referenceType": "GameObjectReference", "messageFunctionName": "Write", "parameterType": "String", "parameterValue": "hello")",
         board("hello")},
        {R"("referenceType": "GameObjectName", "messageTargetName": "Board", "messageFunctionName": "Add", "parameterType": "Int", "parameterValue": "5")",
         board("points 5")},
        {R"("messageTargetName": "Board", "messageFunctionName": "NoSuchMethod", "parameterValue": "5")",
         board("")},
    };
    for (const MessageCase& c : cases) {
        TriggerWorld scene;
        // Both receivers are present in each case, so a message has to find the right one by name
        // or by reference.
        auto& response = Loaded<SendMessageResponse>(
            scene, R"({"name": "Door", "components": [{"type": "Quillon.Demo.SlidingDoor"}]},
                {"id": "board", "name": "Board", "components": [{"type": "TextLabel"},
                 {"type": "Quillon.Demo.MessageBoard", "prefix": "points "}]})",
            std::string(R"({"type": "Quillon.Component.SendMessageResponse", )") + c.fields + "}");
        response.ExecuteAction(nullptr);
        EXPECT_TRUE(c.check(scene)) << c.fields;
        EXPECT_EQ(scene.world().log.CountOf(engine::LogLevel::Error), 0) << c.fields;
    }
}

struct MessageProblemCase {
    const char* fields;
    const char* logged;
};

// Covers a target that cannot be found by name, a missing colliding object, a missing method name
// and a value that does not fit its type.
TEST(SendMessageResponse, ProblemsAreOneLogLineAndNothingIsSent) {
    const MessageProblemCase cases[] = {
        {R"("referenceType": "GameObjectName", "messageTargetName": "Nobody", "messageFunctionName": "Open")",
         "Unable to execute Send Message Response. Gameobject not found!"},
        {R"("referenceType": "CollisionGameObject", "messageFunctionName": "Open")",
         "Unable to execute Send Message Response. Gameobject not found!"},
        {R"("messageTargetName": "Door")",
         "'Holder': the send message response names no method to call"},
        {R"("messageTargetName": "Door", "messageFunctionName": "OpenBy", "parameterType": "Float", "parameterValue": "high")",
         "'Holder': the message value 'high' is not a number; 'OpenBy' was not sent"},
    };
    for (const MessageProblemCase& c : cases) {
        TriggerWorld scene;
        auto& response = Loaded<SendMessageResponse>(
            scene, R"({"name": "Door", "components": [{"type": "Quillon.Demo.SlidingDoor"}]})",
            std::string(R"({"type": "Quillon.Component.SendMessageResponse", )") + c.fields + "}");
        // The line must appear once per run, so the count is 1 after the first run and 2 after the
        // second. A problem is therefore not reported just once and then kept quiet.
        for (int run = 1; run <= 2; ++run) {
            response.ExecuteAction(nullptr);
            int lines = 0;
            for (const engine::LogLine& line : scene.world().log.lines()) {
                lines += line.text == c.logged ? 1 : 0;
            }
            EXPECT_EQ(lines, run) << c.fields;
        }
        // The door needs time to move, so a message sent by mistake would only show after some
        // steps.
        scene.Step(100);
        EXPECT_EQ(scene.Find("Door").transform().position().y, 0.0f) << c.fields;
    }
}

// The same unknown name is tried as a plain load, as an additive background load and as an unload.
// Each must log exactly one error and leave the test scene loaded; the plain load in particular
// must not drop the current scene before it knows that the new one exists.
TEST(LoadLevelResponse, AnUnknownSceneLeavesEverythingAsItWas) {
    for (const char* fields : {R"("loadLevelName": "Atlantis")",
                               R"("loadLevelName": "Atlantis", "async": true, "additive": true)",
                               R"("loadLevelName": "Atlantis", "responseType": "UnloadScene")"}) {
        TriggerWorld scene;
        auto& response = Loaded<LoadLevelResponse>(
            scene, "",
            std::string(R"({"type": "Quillon.Component.LoadLevelResponse", )") + fields + "}");
        response.ExecuteAction();
        scene.Step(5);
        // Ends the test here if the count is wrong, since the next line reads the first scene.
        ASSERT_EQ(scene.world().scenes().size(), 1u) << fields;
        EXPECT_EQ(scene.world().scenes()[0]->name(), "Test") << fields;
        EXPECT_NO_THROW(scene.Find("Holder")) << fields;
        EXPECT_EQ(scene.world().log.CountOf(engine::LogLevel::Error), 1) << fields;
    }
}

// Three responses on one object are run in turn: an additive background load, an unload and a
// plain load that replaces the scene.
TEST(LoadLevelResponse, AddsAScenePutsOneInPlaceAndUnloadsInTheBackground) {
    TriggerWorld scene;
    auto& add = Loaded<LoadLevelResponse>(
        scene, "",
        R"({"type": "Quillon.Component.LoadLevelResponse", "loadLevelName": "TriggerBoxesAnnex", "additive": true, "async": true},
        {"type": "Quillon.Component.LoadLevelResponse", "loadLevelName": "TriggerBoxesAnnex", "responseType": "UnloadScene"},
        {"type": "Quillon.Component.LoadLevelResponse", "loadLevelName": "TriggerBoxesAnnex"})");
    // Holds the responses in the order in which they are written above, so index 1 unloads and
    // index 2 replaces.
    const auto responses = scene.Find("Holder").GetAll<LoadLevelResponse>();
    add.ExecuteAction();
    scene.Step(3);
    EXPECT_NE(scene.world().FindScene("TriggerBoxesAnnex"), nullptr);
    EXPECT_NE(scene.world().FindScene("Test"), nullptr);
    responses[1]->ExecuteAction();
    scene.Step(3);
    EXPECT_EQ(scene.world().FindScene("TriggerBoxesAnnex"), nullptr);
    // This has to be the last call. The responses live in the scene that is replaced, so neither
    // add nor the collected pointers may be used after the next step.
    responses[2]->ExecuteAction();
    scene.Step();
    EXPECT_EQ(scene.world().FindScene("Test"), nullptr);
    EXPECT_NE(scene.world().FindScene("TriggerBoxesAnnex"), nullptr);
}

// Two runs must give two separate objects named Gift, not one that is moved or reused. The place
// comes from the Spot object at (1, 2, 3).
TEST(SpawnGameobjectResponse, EachRunMakesACopyWithTheGivenNameAndPlace) {
    TriggerWorld scene;
    auto& response = Loaded<SpawnGameobjectResponse>(
        scene, R"({"id": "spot", "name": "Spot", "transform": {"position": [1, 2, 3]}})",
        R"({"type": "Quillon.Component.SpawnGameobjectResponse", "prefabToSpawn": {"template": "GalleryCube"},
            "newInstanceName": "Gift", "customPositionRotation": {"object": "spot"}})");
    response.ExecuteAction();
    response.ExecuteAction();
    int gifts = 0;
    scene.world().ForEachObject([&](engine::SceneObject& o) { gifts += o.name == "Gift" ? 1 : 0; });
    EXPECT_EQ(gifts, 2);
    EXPECT_EQ(scene.Find("Gift").transform().position(), (engine::Vector3{1, 2, 3}));
    // Without a prefab there is nothing to copy, yet the response still returns true.
    response.prefabToSpawn = nullptr;
    EXPECT_TRUE(response.ExecuteAction());
}

// The result is what ExecuteAction returns; the two flags are kept apart because an object can be
// inactive while its light stays enabled.
struct ModifyCase {
    const char* fields;
    bool result;
    bool lampActive;
    bool lightEnabled;
};

TEST(ModifyGameobjectResponse, SwitchesObjectsAndComponents) {
    // The first case switches off the lamp but not the light's own flag, and the third does the
    // reverse. With CollisionGameObject the selected component is left as it was, though the call
    // returns true. A name that finds nothing returns false and does not fall back to the
    // colliding object.
    const ModifyCase cases[] = {
        {R"("gameObjectName": "Lamp", "modifyType": "Disable")", true, false, true},
        {R"("gameObjectName": "Lamp", "modifyType": "Enable")", true, true, true},
        {R"("obj": {"object": "lamp"}, "referenceType": "GameObjectReference", "modifyType": "DisableComponent", "selectedComponent": {"object": "lamp", "type": "Light"})",
         true, true, false},
        {R"("referenceType": "CollisionGameObject", "modifyType": "DisableComponent", "selectedComponent": {"object": "lamp", "type": "Light"})",
         true, true, true},
        {R"("referenceType": "GameObjectName", "gameObjectName": "Nobody", "modifyType": "Disable")",
         false, true, true},
    };
    for (const ModifyCase& c : cases) {
        TriggerWorld scene;
        auto& response = Loaded<ModifyGameobjectResponse>(
            scene, R"({"id": "lamp", "name": "Lamp", "components": [{"type": "Light"}]})",
            std::string(R"({"type": "Quillon.Component.ModifyGameobjectResponse", )") + c.fields +
                "}");
        engine::SceneObject& lamp = scene.Find("Lamp");
        // The lamp is handed in as the colliding object in each case, also where the response
        // finds its target by other means.
        EXPECT_EQ(response.ExecuteAction(&lamp), c.result) << c.fields;
        EXPECT_EQ(lamp.active(), c.lampActive) << c.fields;
        // Finds the light through the base class that carries the enabled flag, so the check does
        // not depend on the light's type.
        EXPECT_EQ(lamp.Get<engine::SwitchableComponent>()->enabled(), c.lightEnabled) << c.fields;
    }
}

// A Transform has no enabled flag to set. The response reports that in the log and still returns
// true, so the log line is the only sign of it.
TEST(ModifyGameobjectResponse, AComponentWithoutASwitchIsReported) {
    TriggerWorld scene;
    auto& response = Loaded<ModifyGameobjectResponse>(
        scene, R"({"id": "lamp", "name": "Lamp"})",
        R"({"type": "Quillon.Component.ModifyGameobjectResponse", "obj": {"object": "lamp"},
            "modifyType": "EnableComponent", "selectedComponent": {"object": "lamp", "type": "Transform"}})");
    EXPECT_TRUE(response.ExecuteAction(nullptr));
    EXPECT_TRUE(scene.Logged("Quillon Error: Unable to enable component because the 'enabled' "
                             "property could not be found."));
}

TEST(ModifyGameobjectResponse, DestroysAtTheEndOfTheFrameAndListsSwitchableComponents) {
    TriggerWorld scene;
    auto& response = Loaded<ModifyGameobjectResponse>(
        scene,
        R"({"id": "lamp", "name": "Lamp", "components": [{"type": "Light"}, {"type": "BoxCollider"},
            {"type": "Quillon.Component.InputCondition"}]})",
        R"({"type": "Quillon.Component.ModifyGameobjectResponse", "obj": {"object": "lamp"}})");
    // The lamp has three components of its own, but the input condition is left out of the list
    // because it cannot be switched.
    const auto listed = response.GetObjectComponents();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->type().name, "Light");
    EXPECT_EQ(listed[1]->type().name, "BoxCollider");
    // No modifyType is given, so this runs the default action, which destroys the object. The
    // listed pointers belong to the lamp and must not be used after the step below.
    EXPECT_TRUE(response.ExecuteAction(nullptr));
    scene.Step();
    // Find throws when no object has the name, which is how the test sees that the lamp is gone.
    EXPECT_THROW(scene.Find("Lamp"), std::runtime_error);
}

} // namespace
} // namespace triggerbox_test
