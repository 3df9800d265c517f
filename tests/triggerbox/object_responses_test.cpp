/*
 * Checks the responses that act on objects: rigid body settings, transform changes, teleporting
 * and animation. Each test loads a scene fragment and one response from JSON, may then set the
 * response's public fields directly, calls ExecuteAction and reads the target component back.
 * Instant changes can be read straight after the call, while turns over time and cross-fades need
 * steps in between. Several tests run the same response repeatedly, so its fields are read anew on
 * every run and leftovers from the previous run count.
 */
#include "trigger_world.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/physics/rigid_body.h"
#include "triggerbox/responses/animation_response.h"
#include "triggerbox/responses/modify_rigidbody_response.h"
#include "triggerbox/responses/modify_transform_response.h"
#include "triggerbox/responses/teleport_response.h"

#include <gtest/gtest.h>

namespace triggerbox_test {
namespace {

using namespace Quillon::Component;

// Starts with two locks set, so that a later test can tell replacing the locks from adding to
// them.
constexpr const char* kBody = R"({"name": "Body", "components": [{"type": "RigidBody",
    "id": "body", "locks": ["PositionX", "RotationZ"]}, {"type": "BoxCollider"}]})";

// The fields are JSON members without a leading comma; an empty string leaves every setting of the
// response at its default.
ModifyRigidbodyResponse& LoadedBodyResponse(TriggerWorld& scene, const std::string& fields) {
    return Loaded<ModifyRigidbodyResponse>(
        scene, kBody,
        R"({"type": "Quillon.Component.ModifyRigidbodyResponse", "rigbody": {"component": "body"})" +
            (fields.empty() ? "" : ", " + fields) + "}");
}

TEST(ModifyRigidbodyResponse, EachSwitchSetsClearsTogglesOrKeeps) {
    using Change = ModifyRigidbodyResponse::ChangeBool;
    struct Case {
        Change change;
        bool from, to;
    };
    const Case cases[] = {
        {Change::RemainTheSame, true, true}, {Change::RemainTheSame, false, false},
        {Change::SetTrue, false, true},      {Change::SetFalse, true, false},
        {Change::Toggle, true, false},       {Change::Toggle, false, true},
    };
    for (const Case& c : cases) {
        TriggerWorld scene;
        auto& response = LoadedBodyResponse(scene, "");
        engine::RigidBody& body = *scene.Find("Body").Get<engine::RigidBody>();
        using Body = engine::RigidBody;
        // Pairs a getter with its setter as member pointers, so the same checks serve both gravity
        // and kinematic.
        struct Flag {
            bool (Body::*get)() const;
            void (Body::*set)(bool);
        };
        const Flag gravity{&Body::gravity, &Body::SetGravity};
        const Flag kinematic{&Body::kinematic, &Body::SetKinematic};
        for (const bool isGravity : {true, false}) {
            const Flag& flag = isGravity ? gravity : kinematic;
            const Flag& kept = isGravity ? kinematic : gravity;
            // Only the flag under test gets the change, and the other switch is put back to
            // RemainTheSame. Without that, the second pass would still carry the change from the
            // first.
            response.changeGravity = isGravity ? c.change : Change::RemainTheSame;
            response.changeKinematic = isGravity ? Change::RemainTheSame : c.change;
            (body.*flag.set)(c.from);
            // Read just before the run and not assumed, since both passes share one body and the
            // kinematic pass inherits the gravity value the first pass left.
            const bool other = (body.*kept.get)();
            response.ExecuteAction();
            EXPECT_EQ((body.*flag.get)(), c.to) << static_cast<int>(c.change) << " from " << c.from;
            EXPECT_EQ((body.*kept.get)(), other);
        }
    }
    TriggerWorld twice;
    auto& toggle = LoadedBodyResponse(twice, R"("changeGravity": "Toggle")");
    toggle.ExecuteAction();
    // Two toggles cancel out: the body starts with gravity on, goes to off and returns to on.
    toggle.ExecuteAction();
    EXPECT_TRUE(twice.Find("Body").Get<engine::RigidBody>()->gravity()) << "back where it was";
}

TEST(ModifyRigidbodyResponse, SetsNumbersModesAndLocksAndNamesTextsThatAreNoNumbers) {
    TriggerWorld scene;
    auto& response = LoadedBodyResponse(scene, R"("setMass": "3", "setDrag": "x",
        "setAngularDrag": "0.5", "changeInterpolate": "SetExtrapolate",
        "changeCollisionDetection": "SetContinuousDynamic", "editConstraints": true, "yRot": true)");
    // One run applies all the fields. The unreadable drag is logged and leaves the drag at 0, but
    // it doesn't stop the angular drag, modes and locks from being set.
    response.ExecuteAction();
    const engine::RigidBody& body = *scene.Find("Body").Get<engine::RigidBody>();
    EXPECT_EQ(body.mass(), 3.0f);
    EXPECT_TRUE(scene.Logged("Unable to parse setDrag, x, to an integer."));
    EXPECT_EQ(body.drag(), 0.0f);
    EXPECT_EQ(body.angularDrag(), 0.5f);
    EXPECT_EQ(body.interpolation, engine::Interpolation::Extrapolate);
    EXPECT_EQ(body.detection(), engine::Detection::ContinuousDynamic);
    // With editConstraints on, the switches describe the complete set of locks. Only yRot is
    // given, so PositionX and RotationZ from the scene are released.
    EXPECT_EQ(body.locks(), engine::Locks::RotationY) << "the earlier locks are not kept";

    // Mass accepts whole numbers only: "2.5" is neither rounded nor cut to 2 but refused, and the
    // mass stays 1. The angular drag above does take "0.5".
    TriggerWorld half;
    LoadedBodyResponse(half, R"("setMass": "2.5")").ExecuteAction();
    EXPECT_TRUE(half.Logged("Unable to parse setMass, 2.5, to an integer."));
    EXPECT_EQ(half.Find("Body").Get<engine::RigidBody>()->mass(), 1.0f);
}

// A parent moved, turned a quarter about y and doubled, with the target at (0, 1, 0) in it.
constexpr const char* kNested = R"({"name": "Parent", "transform": {"position": [10, 0, 0],
    "angles": [0, 90, 0], "scale": [2, 2, 2]}, "children": [{"name": "Target", "id": "target",
    "transform": {"position": [0, 1, 0]}}]})";

TEST(ModifyTransformResponse, SetsOrOffsetsOneAxisLocallyOrInTheWorld) {
    using Attribute = ModifyTransformResponse::SelectAttribute;
    using Axis = ModifyTransformResponse::Axis;
    using Value = ModifyTransformResponse::ValueType;
    // The last three fields are the complete local state expected afterwards, so a row also fails
    // if an attribute it didn't aim at has moved.
    struct Case {
        Attribute attribute;
        Axis axis;
        bool local;
        Value value;
        float target;
        engine::Vector3 localPosition, localAngles, localScale;
    };
    const engine::Vector3 one{1.0f, 1.0f, 1.0f};
    // The target starts at (10, 2, 0) in the world. Adding 2 to the world y gives 4, which is 4 /
    // 2 = 2 inside the doubled parent. World x 12 lies 2 from the parent, so 2 / 2 = 1, and the
    // quarter turn puts that on local z. World angle 120 less the parent's 90 leaves 30, and world
    // scale 6 / 2 gives 3.
    const Case cases[] = {
        {Attribute::Position, Axis::Y, false, Value::Additive, 2, {0, 2, 0}, {}, one},
        {Attribute::Position, Axis::Y, true, Value::Additive, 2, {0, 3, 0}, {}, one},
        {Attribute::Position, Axis::X, false, Value::Set, 12, {0, 1, 1}, {}, one},
        {Attribute::Position, Axis::X, true, Value::Set, 12, {12, 1, 0}, {}, one},
        {Attribute::Rotation, Axis::Y, true, Value::Set, 30, {0, 1, 0}, {0, 30, 0}, one},
        {Attribute::Rotation, Axis::Y, false, Value::Set, 120, {0, 1, 0}, {0, 30, 0}, one},
        {Attribute::Scale, Axis::Z, true, Value::Additive, 1, {0, 1, 0}, {}, {1, 1, 2}},
        {Attribute::Scale, Axis::Z, false, Value::Set, 6, {0, 1, 0}, {}, {1, 1, 3}},
    };
    for (const Case& c : cases) {
        TriggerWorld scene;
        auto& response = Loaded<ModifyTransformResponse>(
            scene, kNested,
            R"({"type": "Quillon.Component.ModifyTransformResponse", "targetTransform": {"object": "target"}})");
        response.targetAttribute = c.attribute;
        response.targetAxis = c.axis;
        response.localSpace = c.local;
        response.valueType = c.value;
        response.targetValue = c.target;
        response.ExecuteAction(nullptr);
        const engine::Transform& target = scene.Find("Target").transform();
        const auto near = [](engine::Vector3 a, engine::Vector3 b) {
            return engine::Magnitude(a - b) < 1e-4f;
        };
        // The row number comes from the element's address, so the loop has to go by reference; a
        // copy wouldn't lie within the array.
        const int row = static_cast<int>(&c - cases);
        EXPECT_TRUE(near(target.localPosition(), c.localPosition)) << row;
        EXPECT_TRUE(near(target.localAngles(), c.localAngles)) << row;
        EXPECT_TRUE(near(target.localScale(), c.localScale)) << row;
    }
}

TEST(ModifyTransformResponse, AddsAgainOnEveryRunAndTurnsOverTime) {
    TriggerWorld scene;
    auto& response = Loaded<ModifyTransformResponse>(
        scene, R"({"name": "Box", "transform": {"position": [0, 1, 0]}})",
        R"({"type": "Quillon.Component.ModifyTransformResponse", "referenceType": "TransformName",
            "targetTransformName": "Box", "targetAttribute": "Position", "targetAxis": "Y",
            "valueType": "Additive", "targetValue": 2})");
    response.ExecuteAction(nullptr);
    EXPECT_FLOAT_EQ(scene.Find("Box").transform().position().y, 3.0f);
    // Additive counts from where the box stands now, not from where it was loaded: 1 + 2 = 3, then
    // 3 + 2 = 5.
    response.ExecuteAction(nullptr);
    EXPECT_FLOAT_EQ(scene.Find("Box").transform().position().y, 5.0f);

    // The same response is turned into a timed rotation by changing its fields, with the name
    // lookup left as it was.
    response.targetAttribute = ModifyTransformResponse::SelectAttribute::Rotation;
    response.targetAxis = ModifyTransformResponse::Axis::X;
    response.valueType = ModifyTransformResponse::ValueType::Set;
    response.targetValue = 60.0f;
    response.duration = 1.0f;
    response.ExecuteAction(nullptr);
    std::vector<float> angles;
    while (scene.world().clock.gameTime() < 4.0f) {
        scene.Step();
        const float angle = scene.Find("Box").transform().angles().x;
        // Keeps an angle only when it differs from the last one, so steps that change nothing
        // don't add to the count.
        if (angles.empty() || angles.back() != angle) {
            angles.push_back(angle);
        }
    }
    // The start angle and fifty changes of 60 / 50 = 1.2 degrees make 51 entries. The last one
    // comes within a thousandth of 60 but stays below it.
    EXPECT_EQ(angles.size(), 51u) << "the first step at the start angle";
    EXPECT_NEAR(angles.back(), 60.0f, 1e-3f);
    EXPECT_LT(angles.back(), 60.0f);

    // The name is looked up on every run, so changing it now is enough to make the target go
    // missing. The count of 1 also shows that the earlier runs logged no error.
    response.targetTransformName = "Nobody";
    response.duration = 0.0f;
    response.ExecuteAction(nullptr);
    EXPECT_TRUE(scene.Logged(
        "Error in ModifyTransformResponse. Unable to retrieve the transform to modify."));
    EXPECT_EQ(scene.world().log.CountOf(engine::LogLevel::Error), 1);
}

TEST(TeleportResponse, MovesOntoTheDestinationAndTurnsOnlyWhenAsked) {
    for (const bool copyRotation : {false, true}) {
        TriggerWorld scene;
        auto& response = Loaded<TeleportResponse>(
            scene, R"({"name": "Ball", "transform": {"angles": [0, 10, 0]}},
                {"name": "Spot", "id": "spot", "transform": {"position": [4, 2, -3], "angles": [0, 70, 0]}})",
            R"({"type": "Quillon.Component.TeleportResponse", "referenceType": "CollisionGameObject",
                "destination": {"object": "spot"}})");
        response.copyRotation = copyRotation;
        // The argument stands for the object that collided, and with CollisionGameObject it is the
        // one that gets moved; the destination comes from the response.
        response.ExecuteAction(&scene.Find("Ball"));
        const engine::Transform& ball = scene.Find("Ball").transform();
        EXPECT_EQ(ball.position(), engine::Vector3(4.0f, 2.0f, -3.0f));
        // Without copyRotation the ball keeps its own 10 degrees; with it, it takes the 70 of the
        // spot. The position is copied in both cases.
        EXPECT_NEAR(ball.angles().y, copyRotation ? 70.0f : 10.0f, 1e-3f);
    }
}

TEST(AnimationResponse, CrossFadesTheClipAndSetsTheTriggerInOneRun) {
    TriggerWorld scene;
    auto& response = Loaded<AnimationResponse>(
        scene, R"({"name": "Bear", "id": "bear", "components": [
            {"type": "Animator", "graph": {"asset": "animators/Bear"}},
            {"type": "ClipPlayer", "autoPlay": true, "clip": {"asset": "clips/bear/a_idle"},
             "clips": [{"asset": "clips/bear/a_idle"}, {"asset": "clips/bear/a_walk"}]}]})",
        R"({"type": "Quillon.Component.AnimationResponse", "animationTarget": {"object": "bear"},
            "setKinetraTrigger": "growl", "animationClip": {"asset": "clips/bear/a_walk"}})");
    auto& animator = *scene.Find("Bear").Get<engine::Animator>();
    auto& player = *scene.Find("Bear").Get<engine::ClipPlayer>();
    response.ExecuteAction(nullptr);
    // Read before the first step, while the trigger is still set and the graph hasn't yet moved on
    // to the state it leads to.
    EXPECT_TRUE(animator.GetBool("growl"));
    scene.Step(6); // a tenth of a second into the 0.3 s fade
    // A third of the fade has passed, 0.1 / 0.3, so the weight should be near 0.33; the bounds
    // leave room for a step more or less.
    EXPECT_GT(player.Weight("clips/bear/a_walk"), 0.2f);
    EXPECT_LT(player.Weight("clips/bear/a_walk"), 0.5f);
    // Another half second takes the fade well past its 0.3 s, so the idle clip has to be at
    // exactly 0.
    scene.Step(30);
    EXPECT_EQ(player.Weight("clips/bear/a_idle"), 0.0f);
    EXPECT_EQ(animator.CurrentStateName(), "growl");

    response.stopAnim = true;
    // The clip and the trigger are cleared so that this run does nothing but stop; otherwise it
    // would also start the walk and set growl again.
    response.animationClip = nullptr;
    response.setKinetraTrigger.clear();
    response.ExecuteAction(nullptr);
    EXPECT_FALSE(animator.playing());
}

} // namespace
} // namespace triggerbox_test
