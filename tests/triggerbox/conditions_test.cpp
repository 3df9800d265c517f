/*
 * Evaluates the four kinds of condition by hand in scenes written as JSON. Prepared() loads the
 * scene, steps it once and calls OnAwake on the condition; the tests then change input,
 * preferences, objects or time and call ExecuteAction to see whether the condition is met. Most
 * behaviour is held in tables of fields and expected results, with a new TriggerWorld for each row
 * so that nothing carries over. Other tests keep one world on purpose, to check what a condition
 * remembers between evaluations.
 */
#include "trigger_world.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "triggerbox/conditions/camera_condition.h"
#include "triggerbox/conditions/input_condition.h"
#include "triggerbox/conditions/player_pref_condition.h"
#include "triggerbox/conditions/transform_condition.h"

#include <gtest/gtest.h>

#include <functional>

namespace triggerbox_test {
namespace {

using namespace Quillon::Component;

// A scene of the objects plus one holding the condition, prepared as a trigger box would.
template <class C>
C& Prepared(TriggerWorld& scene, const std::string& objects, const std::string& condition) {
    // The comma goes in only when there are objects, because a leading comma would not be valid
    // JSON. The condition text may hold several components, separated by commas.
    scene.Load("[" + objects + (objects.empty() ? "" : ",") +
               R"({"name": "Holder", "components": [)" + condition + "]}]");
    scene.Step();
    C& found = *scene.Find("Holder").Get<C>();
    // Wakes the first condition of type C and no other, so a test that loads a second one must
    // call OnAwake on that itself.
    found.OnAwake();
    return found;
}

TEST(InputCondition, PressedHoldsWhileDownAndReleasedLatchesUntilReset) {
    TriggerWorld scene;
    auto& pressed = Prepared<InputCondition>(
        scene, "", R"({"type": "Quillon.Component.InputCondition", "inputKey": "E"},
        {"type": "Quillon.Component.InputCondition", "inputKey": "E", "triggerType": "OnReleased"})");
    // Both conditions sit on the same holder and watch the same key. This is the second, which
    // Prepared() has not woken.
    auto& released = *scene.Find("Holder").GetAll<InputCondition>()[1];
    released.OnAwake();
    EXPECT_FALSE(pressed.ExecuteAction());
    scene.Hold(engine::Key::E);
    // Hold and Release are followed by a step, so the new key state belongs to a frame before the
    // conditions look at it.
    scene.Step();
    EXPECT_TRUE(pressed.ExecuteAction());
    EXPECT_FALSE(released.ExecuteAction());
    scene.Release(engine::Key::E);
    scene.Step();
    EXPECT_FALSE(pressed.ExecuteAction());
    // The key came up in this frame. The five steps below leave that frame behind, so a condition
    // that still holds then must have remembered the release, and ResetComponent is what clears
    // it.
    EXPECT_TRUE(released.ExecuteAction());
    scene.Step(5);
    EXPECT_TRUE(released.ExecuteAction()) << "latched";
    released.ResetComponent();
    EXPECT_FALSE(released.ExecuteAction());
}

TEST(InputCondition, AnUnknownKeyNameIsReportedOnceAndNeverMet) {
    TriggerWorld scene;
    auto& condition = Prepared<InputCondition>(
        scene, "", R"({"type": "Quillon.Component.InputCondition", "inputKey": "Jump"})");
    // Holding Key::None guards against the unknown name being taken for that key and then counted
    // as pressed.
    scene.Hold(engine::Key::None);
    scene.Step(3);
    EXPECT_FALSE(condition.ExecuteAction());
    EXPECT_TRUE(scene.Logged("'Holder': the input condition names no key known as 'Jump'"));
    // Three frames and an evaluation have passed, and the error must still have been logged a
    // single time.
    EXPECT_EQ(scene.world().log.CountOf(engine::LogLevel::Error), 1);
}

// The value is text, as in the scene file; the type decides how it is read.
struct PrefCase {
    const char* type;
    const char* comparison;
    const char* value;
    bool met;
};

TEST(PlayerPrefCondition, ComparesTheStoredValueWithTheGivenOne) {
    // Numbers follow the named comparison, and text that is no number is read as 0, so "" is not
    // equal to the stored 6. For strings, LessThan is met by an equal text, and "Gold" does not
    // match "gold", so letter case counts.
    const PrefCase cases[] = {
        {"Int", "GreaterThan", "5", true}, // stored 6
        {"Int", "GreaterThan", "6", false},      {"Int", "GreaterThanOrEqualTo", "6", true},
        {"Int", "EqualTo", "6", true},           {"Int", "LessThan", "6", false},
        {"Int", "LessThanOrEqualTo", "6", true}, {"Int", "GreaterThan", "five", true}, // 6 > 0
        {"Float", "LessThan", "2.75", true},                                           // stored 2.5
        {"Float", "EqualTo", "2.5", true},       {"String", "LessThan", "gold", true},
        {"String", "EqualTo", "Gold", false},    {"Int", "EqualTo", "", false},
    };
    for (const PrefCase& c : cases) {
        TriggerWorld scene;
        engine::Preferences& store = engine::Preferences::Of(scene.world());
        // Stored before the condition is prepared, because it may read the preference at that
        // point.
        store.WriteInt("coins", 6);
        store.WriteFloat("speed", 2.5f);
        store.WriteString("medal", "gold");
        const std::string type = c.type;
        const std::string key = type == "Int" ? "coins" : type == "Float" ? "speed" : "medal";
        auto& condition = Prepared<PlayerPrefCondition>(
            scene, "",
            R"({"type": "Quillon.Component.PlayerPrefCondition", "playerPrefKey": ")" + key +
                R"(", "playerPrefType": ")" + type + R"(", "playerPrefCondition": ")" +
                c.comparison + R"(", "playerPrefVal": ")" + c.value + R"("})");
        EXPECT_EQ(condition.ExecuteAction(), c.met)
            << c.type << " " << c.comparison << " " << c.value;
    }
}

TEST(PlayerPrefCondition, WithoutRefreshItKeepsWhatItReadAtPreparation) {
    for (const bool refresh : {true, false}) {
        TriggerWorld scene;
        auto& condition = Prepared<PlayerPrefCondition>(
            scene, "",
            std::string(
                R"({"type": "Quillon.Component.PlayerPrefCondition", "playerPrefKey": "coins",
            "playerPrefVal": "0", "refreshEveryFrame": )") +
                (refresh ? "true" : "false") + "}");
        // Written after preparation, when the key did not exist yet. With refresh the condition
        // sees 3 and compares it with 0, so it is met; without it the earlier reading stands and
        // it is not. The expected result is therefore the flag itself.
        engine::Preferences::Of(scene.world()).WriteInt("coins", 3);
        EXPECT_EQ(condition.ExecuteAction(), refresh);
    }
}

// The condition keeps what it read while the store, the key and the kind stay as they are;
// each change of any of them must be seen at the next evaluation.
TEST(PlayerPrefCondition, WithRefreshItFollowsEveryChangeOfTheStoreTheKeyAndTheKind) {
    TriggerWorld scene;
    engine::Preferences& store = engine::Preferences::Of(scene.world());
    store.WriteInt("coins", 3);
    store.WriteFloat("speed", 2.5f);
    auto& condition = Prepared<PlayerPrefCondition>(
        scene, "",
        R"({"type": "Quillon.Component.PlayerPrefCondition", "playerPrefKey": "coins",
            "playerPrefVal": "2"})");
    // The steps run in order on one condition and build on each other, so they cannot be
    // rearranged freely. Against the given 2, the stored 3, 1 and 4 are met, not met and met; an
    // erased or absent key is not met, and "gems" is met once 9 is stored.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool met;
    } steps[] = {
        {"as prepared", [] {}, true},
        {"value lowered", [&] { store.WriteInt("coins", 1); }, false},
        {"value raised", [&] { store.WriteInt("coins", 4); }, true},
        {"key erased", [&] { store.Erase("coins"); }, false},
        {"key back", [&] { store.WriteInt("coins", 5); }, true},
        {"other key", [&] { condition.playerPrefKey = "gems"; }, false},
        {"other key stored", [&] { store.WriteInt("gems", 9); }, true},
        {"all erased", [&] { store.EraseAll(); }, false},
        {"other kind",
         [&] {
             // The step before erased the whole store, so the speed written at the top is gone and
             // has to be stored again.
             store.WriteFloat("speed", 2.5f);
             condition.playerPrefKey = "speed";
             condition.playerPrefType = ParameterType::Float;
         },
         true}, // 2.5 > 0: the given value was read as a whole number at preparation
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(condition.ExecuteAction(), step.met) << step.change;
        // The second evaluation has no change before it, so it checks that the kept reading gives
        // the same answer as the fresh one.
        EXPECT_EQ(condition.ExecuteAction(), step.met) << step.change << ", read again";
    }
}

struct TransformCase {
    const char* fields;
    bool met;
};

// Expected numbers: the 2D distance leaves out z, sqrt(9 + 16) = 5, and the 3D one is sqrt(9 + 16
// + 144) = 13. The local position (3, 4, 2) gives sqrt(29), about 5.39, which is below 5.5.
// Rotation is read as a quaternion component and not in degrees: 90 degrees about y gives
// sin(45°), about 0.7071, between 0.70 and 0.71. The 13.0001 row shows that EqualTo tells apart
// values a ten-thousandth away from each other.
TEST(TransformCondition, MeasuresAxesQuaternionComponentsAndDistances) {
    // Target at (3, 4, 12) turned 90 degrees about y, under a parent at (0, 0, 10);
    // destination at the origin.
    const TransformCase cases[] = {
        {R"("axis": "Z", "conditionType": "EqualTo", "value": 12)", true},
        {R"("transformComponent": "LocalPosition", "axis": "Z", "conditionType": "EqualTo", "value": 2)",
         true},
        {R"("transformComponent": "Rotation", "axis": "Y", "conditionType": "GreaterThan", "value": 0.70)",
         true},
        {R"("transformComponent": "Rotation", "axis": "Y", "conditionType": "LessThan", "value": 0.71)",
         true},
        {R"("transformConditionType": "DistanceToObject2D", "conditionType": "EqualTo", "value": 5)",
         true},
        {R"("transformConditionType": "DistanceToObject3D", "conditionType": "EqualTo", "value": 13)",
         true},
        {R"("transformConditionType": "DistanceToObject3D", "conditionType": "EqualTo", "value": 13.0001)",
         false},
        {R"("transformConditionType": "LocalDistanceToObject3D", "conditionType": "LessThan", "value": 5.5)",
         true},
    };
    for (const TransformCase& c : cases) {
        TriggerWorld scene;
        auto& condition = Prepared<TransformCondition>(
            scene, R"({"name": "Parent", "transform": {"position": [0, 0, 10]}, "children": [
                {"id": "target", "name": "Target", "transform": {"position": [3, 4, 2], "angles": [0, 90, 0]}}]},
                {"id": "destination", "name": "Destination"})",
            std::string(R"({"type": "Quillon.Component.TransformCondition",
                "targetTransform": {"object": "target"}, "destinationTransform": {"object": "destination"}, )") +
                c.fields + "}");
        // The fields are printed on failure, as they are what tells one row from another.
        EXPECT_EQ(condition.ExecuteAction(), c.met) << c.fields;
    }
}

TEST(TransformCondition, WithoutATargetItLogsEachTimeAndIsNotMet) {
    TriggerWorld scene;
    auto& condition = Prepared<TransformCondition>(
        scene, "",
        R"({"type": "Quillon.Component.TransformCondition", "conditionType": "LessThan", "value": 1})");
    // Each evaluation without a target adds a warning, so two calls give two, unlike the unknown
    // key name above, which is reported once.
    EXPECT_FALSE(condition.ExecuteAction());
    EXPECT_FALSE(condition.ExecuteAction());
    EXPECT_EQ(scene.world().log.CountOf(engine::LogLevel::Warning), 2);
}

// A camera at the origin looking along +z with a 90 degree vertical view, the object ahead.
std::string CameraScene(const std::string& objectPosition, const std::string& extra = "") {
    // With a 90 degree vertical view the visible half height equals the distance ahead. The
    // position is JSON text such as "[0, 0, 10]", and the extra objects are appended as they are,
    // so they must bring their own leading comma.
    return R"({"name": "Cam", "tag": "MainCamera", 
        "components": [{"type": "Camera", "fieldOfView": 90}]},
        {"id": "thing", "name": "Thing", "transform": {"position": )" +
           objectPosition + R"(}, "components": [{"type": "BoxCollider", "size": [2, 2, 2]},
        {"type": "MeshRenderer", "mesh": "Cube"}]})" +
           extra;
}

struct CameraCase {
    const char* position;
    const char* fields;
    bool met;
};

// The box at y 10.5 reaches from 9.5 to 11.5 and so crosses the edge of the view.
// MinimumBoxCollider is content with a part of it, so the same box counts as in view and as looked
// away from; FullBoxCollider wants the whole box and meets neither. An object nearer than
// minDistance also meets neither, so the two condition types are not opposites. In the last row
// the rays run towards the object's own collider, which does not count as an obstacle.
TEST(CameraCondition, TellsWhetherTheObjectIsInView) {
    const CameraCase cases[] = {
        {"[0, 0, 10]", R"("raycastIntensity": "IgnoreObstacles")", true},
        {"[0, 0, -10]", R"("raycastIntensity": "IgnoreObstacles")", false}, // behind
        {"[0, 0, 10]", R"("cameraConditionType": "LookingAway")", false},
        {"[0, 0, -10]", R"("cameraConditionType": "LookingAway")", true},
        {"[0, 0, 4.9]", R"("minDistance": 5, "raycastIntensity": "IgnoreObstacles")", false},
        {"[0, 0, -4.9]", R"("minDistance": 5, "cameraConditionType": "LookingAway")", false},
        // A box half out of view at the top edge (y = 10 is the edge at z = 10).
        {"[0, 10.5, 10]",
         R"("componentParameter": "MinimumBoxCollider", "raycastIntensity": "IgnoreObstacles")",
         true},
        {"[0, 10.5, 10]",
         R"("componentParameter": "FullBoxCollider", "raycastIntensity": "IgnoreObstacles")",
         false},
        {"[0, 10.5, 10]",
         R"("componentParameter": "MinimumBoxCollider", "cameraConditionType": "LookingAway")",
         true},
        {"[0, 10.5, 10]",
         R"("componentParameter": "FullBoxCollider", "cameraConditionType": "LookingAway")", false},
        {"[0, 30, 10]",
         R"("componentParameter": "FullBoxCollider", "cameraConditionType": "LookingAway")", true},
        {"[0, 0, 10]", R"("componentParameter": "FullBoxCollider", "raycastIntensity": "High")",
         true},
    };
    for (const CameraCase& c : cases) {
        TriggerWorld scene;
        auto& condition = Prepared<CameraCondition>(
            scene, CameraScene(c.position),
            std::string(
                R"({"type": "Quillon.Component.CameraCondition", "conditionObject": {"object": "thing"}, )") +
                c.fields + "}");
        EXPECT_EQ(condition.ExecuteAction(), c.met) << c.position << " " << c.fields;
    }
}

TEST(CameraCondition, AnObjectOnTheEdgeOfTheViewIsOutOfIt) {
    TriggerWorld scene;
    auto& condition = Prepared<CameraCondition>(
        scene, CameraScene("[0, 0, 10]"),
        R"({"type": "Quillon.Component.CameraCondition", "conditionObject": {"object": "thing"}})");
    EXPECT_TRUE(condition.IsInCameraFrustum({0, 0, 10}));
    // Viewport x 1 at half height and depth 10 is a point exactly on the right edge. It must count
    // as outside, so the limits of the view are exclusive.
    const engine::Vector3 edge =
        scene.Find("Cam").Get<engine::Camera>()->ViewportToWorld({1, 0.5f, 10});
    EXPECT_FALSE(condition.IsInCameraFrustum(edge));
}

TEST(CameraCondition, ABlockedRayWithLowIntensityPausesRaysForATenthOfASecond) {
    TriggerWorld scene;
    auto& condition = Prepared<CameraCondition>(
        scene, CameraScene("[0, 0, 10]", R"(, {"name": "Wall", "transform": {"position": [0, 0, 5]},
            "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]})"),
        R"({"type": "Quillon.Component.CameraCondition", "conditionObject": {"object": "thing"},
            "raycastIntensity": "Low"})");
    // The wall at z 5 stands between the camera and the object at z 10, so this ray is blocked,
    // and that is what starts the pause.
    EXPECT_FALSE(condition.ExecuteAction());
    // With the wall gone, just the pause can keep the condition unmet. Two frames are about 0.033
    // s, well within the tenth of a second.
    scene.Find("Wall").SetActive(false);
    scene.Step(2);
    EXPECT_FALSE(condition.ExecuteAction()) << "rays are still paused";
    EXPECT_FALSE(
        scene.Field("Holder", "Quillon.Component.CameraCondition", "canRaycast").get<bool>());
    // Waiting 0.12 s from now outlasts the rest of the pause, so the next evaluation casts a ray
    // again and finds the way clear.
    scene.StepUntil(scene.world().clock.gameTime() + 0.12f);
    EXPECT_TRUE(condition.ExecuteAction());
}

TEST(CameraCondition, ARayThatReachesNothingCountsAsClear) {
    TriggerWorld scene;
    // "Bare" has neither collider nor mesh, so a ray towards it has nothing to hit. The condition
    // must still be met: what matters is that no other object is in the way, not that the ray
    // finds its target.
    auto& condition = Prepared<CameraCondition>(
        scene, R"({"name": "Cam", "tag": "MainCamera", 
            "components": [{"type": "Camera"}]}, {"id": "bare", "name": "Bare", "transform": {"position": [0, 0, 8]}})",
        R"({"type": "Quillon.Component.CameraCondition", "conditionObject": {"object": "bare"}})");
    EXPECT_TRUE(condition.ExecuteAction());
}

} // namespace
} // namespace triggerbox_test
