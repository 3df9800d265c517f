// Only colliders and bodies that heard of a change are brought up to date before a step: a
// change to a resting crate or a still floor, which nothing else would look at, must be seen
// at the very next step.
#include "physics_scene.h"

#include <functional>

namespace physics_test {
namespace {

using engine::Vector3;

// A crate asleep on a floor, with a probe on the crate.
class RestingCrate : public PhysicsScene {
protected:
    engine::SceneObject& floor = Object("Floor", {0, -0.5f, 0});
    engine::BoxCollider& floorBox = Box(floor, {10, 1, 10});
    engine::SceneObject& crate = Object("Crate", {0, 0.6f, 0});
    engine::BoxCollider& crateBox = Box(crate);
    engine::RigidBody& body = Body(crate);

    void SetUp() override {
        Listen(crate);
        for (int frame = 0; frame < 400 && !body.asleep(); ++frame) {
            Step();
        }
        ASSERT_TRUE(body.asleep());
    }
    // The height of the first surface straight below (x, 10, 0).
    float TopAt(float x) const {
        engine::RayHit hit;
        return physics.CastRay(engine::Ray({x, 10, 0}, {0, -1, 0}), hit) ? hit.point.y : -100.0f;
    }
};

struct Change {
    const char* name;
    std::function<void(engine::SceneObject& crate, engine::BoxCollider& crateBox,
                       engine::BoxCollider& floorBox)>
        make;
    // The top of what a ray from (x, 10, 0) straight down meets after the next step.
    float x;
    float top;
};

class ChangesOnARestingCrate : public RestingCrate, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangesOnARestingCrate, AreSeenAtTheNextStep) {
    const Change& change = GetParam();
    physics.raysHitTriggers = false;
    ASSERT_NEAR(TopAt(0), 1.0f, 0.05f);
    change.make(crate, crateBox, floorBox);
    Step();
    EXPECT_NEAR(TopAt(change.x), change.top, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ChangesOnARestingCrate,
    ::testing::Values(
        Change{"ColliderMadeTrigger",
               [](auto&, engine::BoxCollider& box, auto&) { box.SetTrigger(true); }, 0, 0.0f},
        Change{"ColliderResized",
               [](auto&, engine::BoxCollider& box, auto&) {
                   box.SetSize({1, 3, 1});
               },
               0, 2.0f},
        Change{"ColliderCentreMoved",
               [](auto&, engine::BoxCollider& box, auto&) {
                   box.SetCenter({0, 1, 0});
               },
               0, 2.0f},
        // A move alone does not read the settings again, unless the world scale changed.
        Change{"CrateScaled",
               [](engine::SceneObject& crate, auto&, auto&) {
                   crate.transform().SetLocalScale({1, 3, 1});
               },
               0, 2.0f},
        Change{"CrateMovedThenCentreMoved",
               [](engine::SceneObject& crate, engine::BoxCollider& box, auto&) {
                   crate.transform().SetPosition(crate.transform().position() +
                                                 Vector3(0.1f, 0, 0));
                   box.SetCenter({0, 1, 0});
               },
               0, 2.0f},
        Change{"FloorResized",
               [](auto&, auto&, engine::BoxCollider& floor) {
                   floor.SetSize({10, 3, 10});
               },
               3, 1.0f},
        Change{"CrateDeactivated",
               [](engine::SceneObject& crate, auto&, auto&) { crate.SetActive(false); }, 0, 0.0f},
        Change{"ColliderSwitchedOff",
               [](auto&, engine::BoxCollider& box, auto&) { box.SetEnabled(false); }, 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestingCrate, MadeKinematicItLeavesTheFloorAtTheNextStep) {
    body.SetKinematic(true);
    Step();
    EXPECT_EQ(Count("Crate.ContactLeave:Floor"), 1);
}

// The move puts the body on the follow list first; the setting after it must still be read.
TEST_F(RestingCrate, MovedThenMadeKinematicItLeavesTheFloorAtTheNextStep) {
    crate.transform().SetPosition(crate.transform().position() + Vector3(0.1f, 0, 0));
    body.SetKinematic(true);
    Step();
    EXPECT_EQ(Count("Crate.ContactLeave:Floor"), 1);
}

// A body put to sleep in the air stays there; its gravity switched off while it sleeps holds
// from the step it wakes in.
TEST_F(PhysicsScene, GravitySwitchedOffOnASleepingBodyHoldsWhenItWakes) {
    auto& stone = Object("Stone", {0, 5, 0});
    Box(stone);
    auto& body = Body(stone);
    body.Sleep();
    Step();
    ASSERT_TRUE(body.asleep());
    body.SetGravity(false);
    body.WakeUp();
    Step();
    EXPECT_FALSE(body.asleep());
    EXPECT_EQ(body.velocity().y, 0.0f);
    EXPECT_EQ(stone.transform().position().y, 5.0f);
}

} // namespace
} // namespace physics_test
