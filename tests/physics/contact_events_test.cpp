/*
 * Checks which overlap and contact callbacks objects get, in what order and how often, as
 * colliders meet, sleep, change layer, are switched off or are destroyed. Listen attaches a probe
 * that writes lines such as "Gate.OverlapEnter:Mover" to the fixture's journal, with the object
 * told first and the other one last; the tests step the world and then count or compare those
 * lines. Contact points are read from the probe's last contact. The final test needs no probes: it
 * runs the same pile in two separate worlds and compares the poses.
 */
#include "engine/core/detail/world_hooks.h"
#include "physics_scene.h"

#include <cstring>
#include <map>

namespace physics_test {
namespace {

using engine::Vector3;

class ContactEvents : public PhysicsScene {};

TEST_F(ContactEvents, KinematicBodyCrossingATriggerGetsEnterOnceStayEveryStepLeaveOnce) {
    auto& gate = Object("Gate", {0, 0, 0});
    Box(gate, {1, 1, 1}, true);
    Listen(gate);
    auto& mover = Object("Mover", {-3, 0, 0});
    Sphere(mover, 0.25f);
    Body(mover, true);
    Listen(mover);

    // 0.3 a step: overlapping while |x| < 0.75, at x = -0.6, -0.3, 0, 0.3 and 0.6.
    for (int step = 0; step < 20; ++step) {
        mover.transform().SetPosition({-3.0f + 0.3f * static_cast<float>(step + 1), 0, 0});
        Step();
    }
    EXPECT_EQ(Count("Gate.OverlapEnter:Mover"), 1);
    EXPECT_EQ(Count("Mover.OverlapEnter:Gate"), 1);
    // Five overlapping steps give five stays, so the step that brings the enter brings a stay as
    // well.
    EXPECT_EQ(Count("Gate.OverlapStay:Mover"), 5);
    EXPECT_EQ(Count("Mover.OverlapStay:Gate"), 5);
    EXPECT_EQ(Count("Gate.OverlapLeave:Mover"), 1);
    EXPECT_EQ(Count("Mover.OverlapLeave:Gate"), 1);
    // Enter comes first, then the stays, then the exit.
    const auto first = std::find(journal.begin(), journal.end(), "Gate.OverlapEnter:Mover");
    const auto exit = std::find(journal.begin(), journal.end(), "Gate.OverlapLeave:Mover");
    EXPECT_LT(first, exit);
    // Searching from the leave to the end and finding nothing proves that no stay follows it.
    EXPECT_EQ(std::find(exit, journal.end(), "Gate.OverlapStay:Mover"), journal.end());
}

// The trigger A overlaps both B and C, but none of the three has a body. Moving B by its transform
// doesn't turn it into a moving body, so the journal stays empty.
TEST_F(ContactEvents, TwoStaticCollidersNeverGetEvents) {
    auto& a = Object("A", {0, 0, 0});
    Box(a, {2, 2, 2}, true);
    Listen(a);
    auto& b = Object("B", {0.5f, 0, 0});
    Box(b);
    Listen(b);
    auto& c = Object("C", {-0.5f, 0, 0});
    Sphere(c);
    Listen(c);
    Step(5);
    b.transform().Translate({0.1f, 0, 0}); // moving a static collider by its transform
    Step(5);
    EXPECT_TRUE(journal.empty());
}

// The boxes overlap by half a unit and still give nothing, because neither side is a dynamic body.
TEST_F(ContactEvents, KinematicAgainstStaticSolidGivesNoContact) {
    auto& wall = Object("Wall", {0, 0, 0});
    Box(wall);
    Listen(wall);
    auto& mover = Object("Mover", {0.5f, 0, 0});
    Box(mover);
    Body(mover, true);
    Listen(mover);
    Step(3);
    EXPECT_TRUE(journal.empty());
}

// The arena's unit: a dynamic body without gravity, turns and height locked, moved by its
// transform into a static wall.
TEST_F(ContactEvents, UnitBodyWalkingIntoAWallGetsTheWallsNormalUntilItLeaves) {
    auto& wall = Object("Wall", {0, 0.5f, 2.0f});
    Box(wall, {10, 1, 1});
    auto& unit = Object("Unit", {0, 0.5f, 0});
    auto& capsule = unit.Add<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    // A height of twice the radius leaves no straight part, so the capsule is a ball of radius
    // 0.5.
    capsule.SetHeight(1.0f);
    auto& body = Body(unit, false, false);
    body.SetLocks(engine::Locks::Rotation | engine::Locks::PositionY);
    Probe& probe = Listen(unit);

    for (int step = 0; step < 60; ++step) {
        // The transform is moved before each step, so the unit is pressed into the wall again and
        // again and the step has to push it back out.
        unit.transform().Translate({0, 0, 0.05f}, engine::Axes::World);
        Step();
    }
    EXPECT_EQ(Count("Unit.ContactEnter:Wall"), 1);
    // The wall's face is at z = 1.5, so the unit touches it at z = 1, after about 20 moves of
    // 0.05. Some 40 steps remain, which leaves room above the limit of 30.
    EXPECT_GT(Count("Unit.ContactStay:Wall"), 30);
    ASSERT_FALSE(probe.lastContact.points.empty());
    // The normal points from the wall towards the unit that is told.
    ExpectNear(probe.lastContact.points.front().normal, {0, 0, -1}, 1e-3f);
    // Exactly zero across the wall: the arena's slide rule tests x against 0.
    EXPECT_EQ(probe.lastContact.points.front().normal.x, 0.0f);
    EXPECT_EQ(probe.lastContact.points.front().ownCollider, &capsule);
    EXPECT_EQ(probe.lastContact.object, &wall);
    // Contact begins at z = 1; one move of 0.05 is the most it may be left inside.
    EXPECT_LT(unit.transform().position().z, 1.05f); // pushed out of the wall again
    // An exact comparison, since the lock on Y must keep the height from changing at all.
    EXPECT_EQ(unit.transform().position().y, 0.5f);

    // Walks 2 units back, far enough to end the contact.
    for (int step = 0; step < 20; ++step) {
        unit.transform().Translate({0, 0, -0.1f}, engine::Axes::World);
        Step();
    }
    EXPECT_EQ(Count("Unit.ContactLeave:Wall"), 1);
}

TEST_F(ContactEvents, BothTheWallAndTheFallingBoxAreTold) {
    auto& floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {10, 1, 10});
    Probe& floorProbe = Listen(floor);
    auto& box = Object("Crate", {0, 1, 0});
    Box(box);
    Body(box);
    Probe& boxProbe = Listen(box);
    Step(60);
    EXPECT_EQ(Count("Crate.ContactEnter:Floor"), 1);
    EXPECT_EQ(Count("Floor.ContactEnter:Crate"), 1);
    ASSERT_FALSE(boxProbe.lastContact.points.empty());
    ASSERT_FALSE(floorProbe.lastContact.points.empty());
    // Each side gets the normal that points towards itself, so the same touch reads as up for the
    // crate and down for the floor.
    ExpectNear(boxProbe.lastContact.points.front().normal, {0, 1, 0}, 1e-3f);
    ExpectNear(floorProbe.lastContact.points.front().normal, {0, -1, 0}, 1e-3f);
    // The contact names the other side's body: the floor has none of its own and is told the
    // crate's.
    EXPECT_EQ(floorProbe.lastContact.rigidBody, box.Get<engine::RigidBody>());
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
}

// Bullet leaves the contacts of a sleeping body alone; the stays go on with the same points.
TEST_F(ContactEvents, ASleepingBodyGoesOnStayingWithTheSamePoints) {
    auto& floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {10, 1, 10});
    auto& box = Object("Crate", {0, 0.6f, 0});
    Box(box);
    auto& body = Body(box);
    Probe& probe = Listen(box);
    // The limit of 400 makes a body that never falls asleep fail the check below instead of
    // looping forever.
    for (int frame = 0; frame < 400 && !body.asleep(); ++frame) {
        Step();
    }
    ASSERT_TRUE(body.asleep());
    // A copy, because the probe's last contact can be replaced by the stays that follow.
    const std::vector<engine::TouchPoint> asleep = probe.lastContact.points;
    ASSERT_FALSE(asleep.empty());

    const int staysBefore = Count("Crate.ContactStay:Floor");
    Step(10);
    EXPECT_TRUE(body.asleep());
    // One stay for each of the ten steps, even though the body sleeps through them.
    EXPECT_EQ(Count("Crate.ContactStay:Floor"), staysBefore + 10);
    EXPECT_EQ(Count("Crate.ContactLeave:Floor"), 0);
    ASSERT_EQ(probe.lastContact.points.size(), asleep.size());
    for (std::size_t i = 0; i < asleep.size(); ++i) {
        // Compared bit for bit, so points worked out anew with a tiny rounding difference would
        // fail.
        EXPECT_EQ(
            std::memcmp(&probe.lastContact.points[i].point, &asleep[i].point, sizeof(Vector3)), 0);
        EXPECT_EQ(
            std::memcmp(&probe.lastContact.points[i].normal, &asleep[i].normal, sizeof(Vector3)),
            0);
    }
}

// A sleeping pair's manifold is left alone by Bullet; the rules must still be asked again when
// a layer changes under it.
struct LayerChange {
    const char* name;
    void (*change)(engine::PhysicsSystem&, engine::SceneObject& floor, engine::SceneObject& box);
};

class SleepingPairLayers : public PhysicsScene,
                           public ::testing::WithParamInterface<LayerChange> {};

TEST_P(SleepingPairLayers, EndTheContactWhenTheLayersNoLongerCollide) {
    // Prepares two separated pairs, 11 with 12 and 0 with 13. The floor on 11 and the crate on 0
    // still collide, so the crate can settle; moving the crate to 12 or the floor to 13 then lands
    // on a pair that doesn't.
    physics.SetLayersCollide(11, 12, false);
    physics.SetLayersCollide(0, 13, false);
    auto& floor = Object("Floor", {0, -0.5f, 0});
    floor.SetLayer(11);
    Box(floor, {10, 1, 10});
    auto& box = Object("Crate", {0, 0.6f, 0});
    Box(box);
    auto& body = Body(box);
    Listen(box);
    for (int frame = 0; frame < 400 && !body.asleep(); ++frame) {
        Step();
    }
    ASSERT_TRUE(body.asleep());
    Step(2); // stays kept from unchanged manifolds
    ASSERT_EQ(Count("Crate.ContactLeave:Floor"), 0);

    GetParam().change(physics, floor, box);
    // One step must be enough to end the contact, although the body was asleep when the layers
    // changed.
    Step();
    EXPECT_EQ(Count("Crate.ContactLeave:Floor"), 1);
    const int staysAfterLeave = Count("Crate.ContactStay:Floor");
    Step(2);
    EXPECT_EQ(Count("Crate.ContactStay:Floor"), staysAfterLeave);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SleepingPairLayers,
    ::testing::Values(
        LayerChange{"LayersSeparated",
                    [](engine::PhysicsSystem& physics, engine::SceneObject&, engine::SceneObject&) {
                        // These are the layers the floor and the crate are on, so the rule changes
                        // while both objects stay as they are.
                        physics.SetLayersCollide(11, 0, false);
                    }},
        LayerChange{"BodyLayerMoved", [](engine::PhysicsSystem&, engine::SceneObject&,
                                         engine::SceneObject& box) { box.SetLayer(12); }},
        LayerChange{"StaticLayerMoved", [](engine::PhysicsSystem&, engine::SceneObject& floor,
                                           engine::SceneObject&) { floor.SetLayer(13); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEvents, SeparatedLayersNeitherTouchNorOverlap) {
    // A layer can be separated from itself; floor, zone and crate all share it.
    physics.SetLayersCollide(11, 11, false);
    auto& floor = Object("Floor", {0, -0.5f, 0});
    floor.SetLayer(11);
    Box(floor, {10, 1, 10});
    auto& zone = Object("Zone", {0, -3, 0});
    zone.SetLayer(11);
    Box(zone, {4, 2, 4}, true);
    Listen(zone);
    auto& box = Object("Crate", {0, 1, 0});
    box.SetLayer(11);
    Box(box);
    Body(box);
    Listen(box);
    Step(50);
    EXPECT_TRUE(journal.empty());
    // The zone spans y from -4 to -2, so the crate has entered it by now. Without this the empty
    // journal could just mean that it never got there.
    EXPECT_LT(box.transform().position().y, -2.0f); // fell through the floor
    EXPECT_FALSE(physics.LayersCollide(11, 11));
    // Separating 11 from itself leaves its other pairs alone.
    EXPECT_TRUE(physics.LayersCollide(11, 10));
}

// One way for a collider to drop out of a running overlap, with the number of stays still told
// afterwards.
struct Leaving {
    const char* name;
    void (*leave)(engine::World&, engine::SceneObject& mover);
    int staysAfter; // a destroy waits for the end of the frame
};

class ColliderLeaving : public PhysicsScene, public ::testing::WithParamInterface<Leaving> {};

// A pair that ends because its collider is gone ends silently, unlike one whose shapes move apart.
// Code that counts enters against leaves can't rely on a leave here.
TEST_P(ColliderLeaving, LeavesItsPairsWithoutALeave) {
    auto& zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    Listen(zone);
    auto& mover = Object("Mover", {0, 0, 0});
    Sphere(mover);
    Body(mover, true);
    Step(2);
    ASSERT_EQ(Count("Zone.OverlapEnter:Mover"), 1);
    GetParam().leave(world, mover);
    Step(3);
    EXPECT_EQ(Count("Zone.OverlapLeave:Mover"), 0);
    // The first two steps give two stays. Switching off or deactivating adds none, while a
    // destroyed mover still takes part in one more step: 2 + 1 = 3.
    EXPECT_EQ(Count("Zone.OverlapStay:Mover"), 2 + GetParam().staysAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ColliderLeaving,
    ::testing::Values(
        Leaving{"Disabled",
                [](engine::World&, engine::SceneObject& mover) {
                    mover.Get<engine::SphereCollider>()->SetEnabled(false);
                },
                0},
        Leaving{"Deactivated",
                [](engine::World&, engine::SceneObject& mover) { mover.SetActive(false); }, 0},
        Leaving{"Destroyed",
                [](engine::World& world, engine::SceneObject& mover) { world.Destroy(&mover); },
                1}),
    [](const auto& info) { return std::string(info.param.name); });

// Switches off the collider it touches.
class Switcher : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Switcher>& t) { t.Extends<engine::Behaviour>(); }
    // Runs while the callbacks of the same pair are still being told, so the other side's call is
    // yet to come.
    void OnOverlapStay(engine::Collider& other) override { other.SetEnabled(false); }
};

// The enter reaches both sides in the first step. Then the zone's stay comes first and switches
// the mover's sphere off, so the mover's own stay is dropped and no leave follows. This depends on
// the zone being told before the mover.
TEST_F(ContactEvents, AColliderSwitchedOffByTheOtherSidesCallbackIsToldNothingMore) {
    auto& zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    zone.Add<Switcher>();
    auto& mover = Object("Mover", {0, 0, 0});
    Sphere(mover);
    Body(mover, true);
    Listen(mover);
    Step(3);
    EXPECT_EQ(Count("Mover.OverlapEnter:Zone"), 1);
    EXPECT_EQ(Count("Mover.OverlapStay:Zone"), 0);
    EXPECT_EQ(Count("Mover.OverlapLeave:Zone"), 0);
}

// Destroys its target at once when told of an enter.
class Destroyer : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Destroyer>& t) { t.Extends<engine::Behaviour>(); }
    engine::Ref<engine::SceneObject> target;
    void OnOverlapEnter(engine::Collider&) override { DestroyTarget(); }
    void OnContactEnter(const engine::Contact&) override { DestroyTarget(); }

private:
    // Destroys at once instead of at the end of the frame as World::Destroy does, so the target is
    // gone while callbacks for the same pair are still due.
    void DestroyTarget() { engine::detail::WorldHooks::DestroyNow(world(), target.Get()); }
};

// One case of an object destroyed in the middle of a round of callbacks. Destroyer and target are
// names looked up among the objects the test builds, so they must fit the scene that solid
// selects.
struct DestroyedInACallback {
    const char* name;
    bool solid; // Floor and a falling Crate, else a Zone and a Unit's child Sensor
    const char* destroyer;
    const char* target;
    // Compared as a whole, so an extra line fails the test just as a missing one does.
    std::vector<std::string> journal; // everything told, in order, over the following steps
};

class CallbackDestroying : public PhysicsScene,
                           public ::testing::WithParamInterface<DestroyedInACallback> {};

// The lower id's side is told first, then the other collider's object, then its body's.
TEST_P(CallbackDestroying, TheCallbacksAfterTheDestroyAreNotMade) {
    std::map<std::string, engine::SceneObject*> objects;
    if (GetParam().solid) {
        // The inner assignment keeps the pointer under its name, and the object goes on to the
        // helper. Floor is made before Crate, and Zone before Sensor, in the order the expected
        // journals tell them.
        Box(*(objects["Floor"] = &Object("Floor", {0, -0.5f, 0})), {10, 1, 10});
        Box(*(objects["Crate"] = &Object("Crate", {0, 0.6f, 0})));
        Body(*objects["Crate"]);
    } else {
        Box(*(objects["Zone"] = &Object("Zone", {0, 0, 0})), {2, 2, 2}, true);
        Body(*(objects["Unit"] = &Object("Unit", {0, 0, 0})), true);
        Sphere(*(objects["Sensor"] = &Object("Sensor", {0, 0, 0}, &objects["Unit"]->transform())),
               0.3f);
    }
    for (const auto& [name, object] : objects) {
        Listen(*object);
    }
    // Added after the probes, and the journals count on that: a destroyer's object writes its own
    // line before its target goes, even when the target is itself.
    objects[GetParam().destroyer]->Add<Destroyer>().target = objects[GetParam().target];
    // The crate needs some steps to fall 0.1 to the floor. The steps after the destroy show that
    // no stay or leave comes later.
    Step(30);
    EXPECT_EQ(journal, GetParam().journal);
}

// Undisturbed, a sensor's enter is told to Zone, then Sensor, then Unit. A destroy by Zone cuts
// this after one line and one by Sensor after two; Unit comes last, so all three lines are there
// but the stays are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallbackDestroying,
    ::testing::Values(
        DestroyedInACallback{
            "TriggerDestroysTheOther", false, "Zone", "Unit", {"Zone.OverlapEnter:Sensor"}},
        DestroyedInACallback{
            "TriggerDestroysItself", false, "Zone", "Zone", {"Zone.OverlapEnter:Sensor"}},
        DestroyedInACallback{"ChildDestroysItsBodysObject",
                             false,
                             "Sensor",
                             "Unit",
                             {"Zone.OverlapEnter:Sensor", "Sensor.OverlapEnter:Zone"}},
        DestroyedInACallback{
            "BodysObjectDestroysTheTrigger",
            false,
            "Unit",
            "Zone",
            {"Zone.OverlapEnter:Sensor", "Sensor.OverlapEnter:Zone", "Unit.OverlapEnter:Zone"}},
        DestroyedInACallback{
            "StaticSolidDestroysTheBody", true, "Floor", "Crate", {"Floor.ContactEnter:Crate"}},
        DestroyedInACallback{"BodyDestroysTheStaticSolid",
                             true,
                             "Crate",
                             "Floor",
                             {"Floor.ContactEnter:Crate", "Crate.ContactEnter:Floor"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching off ends the pair without a leave, and the step in between runs without the sphere.
// Switching it on again starts a new pair, so the zone counts two enters and no leave needs to
// come between them.
TEST_F(ContactEvents, ReEnabledColliderEntersAgain) {
    auto& zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    Listen(zone);
    auto& mover = Object("Mover", {0, 0, 0});
    auto& sphere = Sphere(mover);
    Body(mover, true);
    Step();
    sphere.SetEnabled(false);
    Step();
    sphere.SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Zone.OverlapEnter:Mover"), 2);
}

TEST_F(ContactEvents, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    auto& zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    auto& unit = Object("Unit", {0, 0, 0});
    // The body sits on the parent while the only collider is the child's, so the unit hears of the
    // overlap through its body.
    Body(unit, true);
    Listen(unit);
    auto& sensor = Object("Sensor", {0, 0, 0}, &unit.transform());
    Sphere(sensor, 0.3f, true);
    Probe& sensorProbe = Listen(sensor);
    sensorProbe.SetEnabled(false); // disabled behaviours are still told
    Step();
    EXPECT_EQ(Count("Unit.OverlapEnter:Zone"), 1);
    EXPECT_EQ(Count("Sensor.OverlapEnter:Zone"), 1);
}

// The zone spans x from 1.5 to 2.5. A radius of 0.5 falls short, 2 reaches in and 0.1 falls short
// again. The collider is still there after shrinking, so this end does bring a leave.
TEST_F(ContactEvents, ChangedSphereRadiusTakesEffect) {
    auto& zone = Object("Zone", {2, 0, 0});
    Box(zone, {1, 1, 1}, true);
    Listen(zone);
    auto& unit = Object("Unit", {0, 0, 0});
    Body(unit, true);
    auto& sphere = Sphere(unit, 0.5f, true);
    Step(2);
    EXPECT_EQ(Count("Zone.OverlapEnter:Unit"), 0);
    sphere.SetRadius(2.0f);
    Step();
    EXPECT_EQ(Count("Zone.OverlapEnter:Unit"), 1);
    sphere.SetRadius(0.1f);
    Step();
    EXPECT_EQ(Count("Zone.OverlapLeave:Unit"), 1);
}

TEST_F(ContactEvents, AnErrorInACallbackEndsOnlyThatCall) {
    class Thrower : public engine::Behaviour {
    public:
        static void Describe(engine::TypeBuilder<Thrower>& t) { t.Extends<engine::Behaviour>(); }
        void OnOverlapEnter(engine::Collider&) override { throw engine::EngineError("boom"); }
    };
    auto& zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    // Added before the probe, so the probe's line shows that an error in one behaviour doesn't
    // keep the next from being told.
    zone.Add<Thrower>();
    Listen(zone);
    auto& mover = Object("Mover", {0, 0, 0});
    Sphere(mover);
    Body(mover, true);
    Step();
    EXPECT_EQ(Count("Zone.OverlapEnter:Mover"), 1);
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(world.log.lines().empty());
    EXPECT_NE(world.log.lines().back().text.find("boom in"), std::string::npos);
}

// Runs a small pile of boxes and returns every pose, as raw bits.
std::vector<float> PilePoses() {
    // A world of its own for each call, so the second run can't pick up anything from the first.
    engine::World world;
    world.AddSystem(std::make_unique<engine::PhysicsSystem>(world));
    auto& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.Add<engine::BoxCollider>().SetSize({20, 1, 20});
    std::vector<engine::SceneObject*> boxes;
    // The start poses depend on the index alone. Columns 0.3 apart hold boxes that overlap
    // sideways, from y = 0.6 up to 12.7 and tilted from 0 to 110 degrees, so they tumble against
    // one another and small differences would grow.
    for (int i = 0; i < 12; ++i) {
        auto& box = world.CreateObject("Box");
        box.transform().SetPosition(
            {0.3f * static_cast<float>(i % 3), 0.6f + 1.1f * static_cast<float>(i), 0.2f});
        box.transform().SetAngles({10.0f * static_cast<float>(i), 5.0f, 0});
        box.Add<engine::BoxCollider>();
        box.Add<engine::RigidBody>();
        boxes.push_back(&box);
    }
    // Two seconds of fixed frames; a measured frame time would make the runs differ.
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame(1.0f / 60.0f);
    }
    std::vector<float> poses;
    for (const engine::SceneObject* box : boxes) {
        const engine::Vector3 p = box->transform().position();
        const engine::Quaternion q = box->transform().rotation();
        // Seven floats for each box, so the twelve boxes give 84, in the order they were made.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST(Determinism, TheSameSceneGivesTheSamePosesBitForBit) {
    const std::vector<float> first = PilePoses();
    const std::vector<float> second = PilePoses();
    // memcmp reads first.size() floats from both arrays, so the lengths must agree before it runs.
    ASSERT_EQ(first.size(), second.size());
    // Stricter than comparing floats: 0 and -0 count as different here, while identical NaNs count
    // as the same.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

} // namespace
} // namespace physics_test
