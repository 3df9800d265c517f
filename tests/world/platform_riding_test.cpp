// Riding: the connector between platform and character, its inverse scale, and the release.
#include "level_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "world/moving_platform_controller_standalone.h"

#include <gtest/gtest.h>

namespace {

using level_test::LevelWorld;

constexpr float kNear = 1e-4f;

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

// A platform, a character with the controller, and contact reports made by hand.
struct Ride {
    // Members are initialised in the order they are declared, so the level has to come first and
    // the platform before its box.
    LevelWorld level{LevelWorld::Frames::PhysicsSteps};
    engine::SceneObject& platform = level.Add("Platform", {2.0f, 0.0f, 0.0f}, "Platform");
    engine::Collider& platformBox = level.AddBox(platform, {4.0f, 0.5f, 4.0f}, false);
    engine::SceneObject& rider = level.Add("Rider", {3.0f, 1.0f, 0.5f}, "Player");
    // The rider has no collider or body of its own, so the contacts the controller hears of are
    // those made through Touch.
    MovingPlatformController_Standalone& controller =
        rider.Add<MovingPlatformController_Standalone>();

    // Calls the controller directly, with just the collider filled in. Its effect on the parent
    // can be read straight away, without a step in between.
    void Touch(engine::Collider& what) {
        engine::ControllerHit hit;
        hit.collider = &what;
        controller.OnControllerHit(hit);
    }
    // The rider's direct parent, which is the connector during a ride and null for a rider at the
    // top of the scene.
    engine::Transform* connector() const { return rider.transform().parent(); }
};

TEST(PlatformRiding, TheCharacterHangsUnderAConnectorAndTravelsWithThePlatform) {
    Ride ride;
    ride.Touch(ride.platformBox);
    ASSERT_NE(ride.connector(), nullptr);
    EXPECT_EQ(ride.connector()->object().name, "PlatformPlayerConnector");
    EXPECT_EQ(ride.connector()->parent(), &ride.platform.transform());
    ExpectNear(ride.rider.transform().position(), {3.0f, 1.0f, 0.5f});

    ride.platform.transform().SetPosition({2.0f, 0.0f, 3.0f});
    // Touching again keeps the ride fresh, as a character standing on the platform would. The
    // platform moved 3 along z, so the rider's z goes from 0.5 to 3.5.
    ride.Touch(ride.platformBox);
    ride.level.Step();
    ExpectNear(ride.rider.transform().position(), {3.0f, 1.0f, 3.5f});
}

TEST(PlatformRiding, TheConnectorUndoesThePlatformsScale) {
    struct Case {
        engine::Vector3 platformScale, connectorScale;
    };
    // Each component is the inverse of the platform's: 2 gives 0.5 and 4 gives 0.25. The relation
    // holds both ways, which is why the second half of the test can swap the two columns.
    const Case cases[] = {{{2.0f, 0.5f, 1.0f}, {0.5f, 2.0f, 1.0f}},
                          {{2.0f, 1.0f, 4.0f}, {0.5f, 1.0f, 0.25f}}};
    for (const Case& c : cases) {
        Ride ride;
        ride.platform.transform().SetLocalScale(c.platformScale);
        ride.Touch(ride.platformBox);
        ExpectNear(ride.connector()->localScale(), c.connectorScale);
        // Platform and connector scale cancel out, for example 2 x 0.5, so the character keeps its
        // own size.
        ExpectNear(ride.rider.transform().worldScale(), {1.0f, 1.0f, 1.0f});

        // Rescaled while riding: the next physics step follows.
        ride.platform.transform().SetLocalScale(c.connectorScale);
        ride.level.Step();
        ExpectNear(ride.connector()->localScale(), c.platformScale);
        ExpectNear(ride.rider.transform().worldScale(), {1.0f, 1.0f, 1.0f});
    }
}

TEST(PlatformRiding, ASpinningPlatformTurnsTheRiderAlmostFully) {
    Ride ride;
    ride.Touch(ride.platformBox);
    // The rider stands 1 in x and 0.5 in z from the platform's centre. A quarter turn about y
    // makes that 0.5 and -1, which puts the rider at x = 2.5 and z = -1.
    ride.platform.transform().SetLocalAngles({0.0f, 90.0f, 0.0f});
    ride.level.Step();
    // Carried a quarter turn round the platform's centre, less the connector's slight turn back.
    const engine::Vector3 at = ride.rider.transform().position();
    EXPECT_NEAR(at.x, 2.5f, 0.02f);
    EXPECT_NEAR(at.z, -1.0f, 0.02f);
    EXPECT_NEAR(ride.rider.transform().angles().y, 90.0f - 0.7071f, 0.01f);
}

TEST(PlatformRiding, FourStepsOffKeepTheRideAndFiveEndIt) {
    Ride ride;
    ride.Touch(ride.platformBox);
    // Held as a Ref because the connector is destroyed later in this test; the last check needs to
    // see it turn null.
    const engine::Ref<engine::SceneObject> connector = &ride.connector()->object();

    ride.level.Step(4);
    // Contact after four steps starts the count again. Without that, the next four steps would
    // bring the total to eight and the ride would have ended.
    ride.Touch(ride.platformBox);
    EXPECT_EQ(ride.connector(), &connector->transform()) << "the same connector is reused";

    ride.level.Step(4);
    EXPECT_NE(ride.rider.transform().parent(), nullptr);
    // Moved just before the last step to show the order within it: the rider is still carried
    // along, from z = 0.5 to 1.5, and keeps that world position when it is let go.
    ride.platform.transform().SetPosition({2.0f, 0.0f, 1.0f});
    ride.level.Step(1); // the fifth step off, then that frame's release
    EXPECT_EQ(ride.rider.transform().parent(), nullptr);
    ExpectNear(ride.rider.transform().position(), {3.0f, 1.0f, 1.5f});
    EXPECT_EQ(connector, nullptr) << "removed at the end of the frame";
}

TEST(PlatformRiding, ASecondPlatformTakesTheConnectorAlong) {
    Ride ride;
    engine::SceneObject& second = ride.level.Add("Second", {8.0f, 0.0f, 0.0f}, "Platform");
    engine::Collider& secondBox = ride.level.AddBox(second, {4.0f, 0.5f, 4.0f}, false);
    ride.Touch(ride.platformBox);
    const engine::Vector3 connectorAt = ride.connector()->position();
    // Moves the rider alone. The connector above it stays put, so its place can be compared after
    // the change of platform.
    ride.rider.transform().SetPosition({7.0f, 1.0f, 0.0f});
    ride.Touch(secondBox);
    EXPECT_EQ(ride.connector()->parent(), &second.transform());
    // Both connector and rider keep their world positions under the new parent; a change of
    // platform must not make the character jump.
    ExpectNear(ride.connector()->position(), connectorAt);
    ExpectNear(ride.rider.transform().position(), {7.0f, 1.0f, 0.0f});
}

TEST(PlatformRiding, OtherTagsAndASwitchedOffControllerReparentNothing) {
    Ride ride;
    engine::SceneObject& crate = ride.level.Add("Crate", {}, "Untagged");
    // The crate is touched just like a platform, but its tag is not "Platform", and the tag
    // decides.
    ride.Touch(ride.level.AddBox(crate, {1.0f, 1.0f, 1.0f}, false));
    EXPECT_EQ(ride.connector(), nullptr);
    ride.controller.allowMovingPlatformSupport = false;
    ride.Touch(ride.platformBox);
    EXPECT_EQ(ride.connector(), nullptr);
    // With support switched off the connector object is not even created, let alone used.
    EXPECT_EQ(ride.controller.emptyObject, nullptr);
}

TEST(PlatformRiding, ARiderThatHadAParentComesBackToTheTop) {
    Ride ride;
    engine::SceneObject& holder = ride.level.Add("Holder");
    ride.rider.transform().SetParent(&holder.transform());
    // The controller notes the rider's parent during a step, so one has to run before the first
    // contact puts the connector in that place.
    ride.level.Step();
    EXPECT_EQ(ride.controller.oldParent, &holder);
    ride.Touch(ride.platformBox);
    ride.level.Step(5);
    // Five steps off end the ride. The rider then stands at the top of the scene, although
    // oldParent had recorded the holder.
    EXPECT_EQ(ride.rider.transform().parent(), nullptr);
}

TEST(PlatformRiding, AConnectorLeftWithoutAPlatformIsAnErrorOfThatStepOnly) {
    Ride ride;
    ride.Touch(ride.platformBox);
    // Leaves the connector at the top of the scene with the rider still under it, a state in which
    // the controller finds no platform to follow.
    ride.connector()->SetParent(nullptr);
    ride.level.Step();
    EXPECT_EQ(ride.level.Errors(), 1);
    // The timer counts steps and not seconds: one step without contact brings it to 1, and the
    // error in that step does not hold it back.
    EXPECT_EQ(ride.controller.noCollisionWithPlatformTimer, 1.0f);
}

} // namespace
