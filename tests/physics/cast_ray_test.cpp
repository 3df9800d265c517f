/*
 * Casts rays through small scenes whose distances can be worked out by hand, and checks collider
 * bounds and the sphere search the same way. A test places objects through the fixture's helpers,
 * casts, and compares the hit's distance, normal and owner. Some cast straight after building the
 * scene; those that move or reparent still colliders call Step between the change and the cast, so
 * that it reaches the physics world. A table of shapes covers scale, rotation and offset centres.
 */
#include "physics_scene.h"

namespace physics_test {
namespace {

using engine::Ray;
using engine::RayHit;
using engine::Vector3;

class CastRays : public PhysicsScene {};

TEST_F(CastRays, NearestHitGivesPointNormalDistanceColliderAndTransform) {
    auto& wall = Object("Wall", {0, 0, 5});
    auto& box = Box(wall, {4, 4, 1});
    auto& far = Object("Far", {0, 0, 9});
    Box(far, {4, 4, 1});
    RayHit hit;
    // The wall is centred at z = 5 and is 1 deep, so its near face lies at 5 - 0.5 = 4.5; the far
    // box's face lies at 8.5 in the same way.
    ASSERT_TRUE(physics.CastRay(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_EQ(hit.collider, &box);
    // Without a body the hit has a null rigidBody, and its transform is that of the collider's own
    // object.
    EXPECT_EQ(hit.rigidBody, nullptr);
    EXPECT_EQ(hit.transform, &wall.transform());

    // A reach of 4 ends before the face at 4.5.
    EXPECT_FALSE(physics.CastRay(Ray({0, 0, 0}, {0, 0, 1}), hit, 4.0f));
    EXPECT_FALSE(physics.CastRay(Ray({0, 0, 0}, {0, 0, -1}), hit));
    const auto all = physics.CastRayAll(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FLOAT_EQ(all[0].distance, 4.5f);
    EXPECT_FLOAT_EQ(all[1].distance, 8.5f);
}

// Still colliders keep their bounds between steps unless they are moved.
TEST_F(CastRays, AStaticColliderMovedByItsTransformIsFoundAtItsNewPlace) {
    auto& wall = Object("Wall", {0, 0, 5});
    Box(wall, {4, 4, 1});
    Step();
    // The box is 4 wide, so at x = 20 it spans 18 to 22 and the ray at x = 0 must miss it.
    wall.transform().SetPosition({20, 0, 5});
    Step();
    RayHit hit;
    EXPECT_FALSE(physics.CastRay(Ray({0, 0, 0}, {0, 0, 1}), hit));
    ASSERT_TRUE(physics.CastRay(Ray({20, 0, 0}, {0, 0, 1}), hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

TEST_F(CastRays, ARayFromInsideAUnitsColliderReportsTheWallBeyond) {
    auto& unit = Object("Unit", {0, 0, 0});
    unit.Add<engine::CapsuleCollider>();
    // Not kinematic and without gravity, so the step doesn't drop the unit away from the ray's
    // start.
    Body(unit, false, false);
    auto& wall = Object("Wall", {0, 0.5f, 3});
    wall.tag = "Obstacle";
    Box(wall, {4, 4, 1});
    Step();
    RayHit hit;
    // The ray starts half a unit above the capsule's centre, inside it. A collider that holds the
    // start is no hit, so the first one is the wall's face at 3 - 0.5 = 2.5; the list below leaves
    // the capsule out too.
    ASSERT_TRUE(physics.CastRay(Ray({0, 0.5f, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.transform, &wall.transform());
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_EQ(physics.CastRayAll(Ray({0, 0.5f, 0}, {0, 0, 1})).size(), 1u);
}

TEST_F(CastRays, AHitOnAChildColliderReportsTheBodysObject) {
    auto& unit = Object("Unit", {0, 0, 5});
    auto& body = Body(unit, true);
    // The position given to a child is a world one: the sphere of radius 1 is hit at 5 - 1 = 4,
    // not at 9 as an offset from the unit would give.
    auto& part = Object("Part", {0, 0, 5}, &unit.transform());
    auto& sphere = Sphere(part, 1.0f);
    Step();
    RayHit hit;
    ASSERT_TRUE(physics.CastRay(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &sphere);
    EXPECT_EQ(hit.rigidBody, &body);
    // The collider is the child's, but body and transform are those of the parent that carries the
    // body.
    EXPECT_EQ(hit.transform, &unit.transform());
    EXPECT_EQ(sphere.body(), &body);
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
}

TEST_F(CastRays, LayerMaskAndTriggerSettingChooseWhatIsHit) {
    auto& ignored = Object("OnLayer2", {0, 0, 2});
    ignored.SetLayer(2);
    Box(ignored);
    auto& zone = Object("Zone", {0, 0, 4});
    Box(zone, {1, 1, 1}, true);
    auto& wall = Object("Wall", {0, 0, 6});
    wall.SetLayer(8);
    Box(wall);
    RayHit hit;
    const Ray ray({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(physics.CastRay(ray, hit));
    EXPECT_EQ(hit.transform, &zone.transform()); // every layer but 2, triggers included
    physics.raysHitTriggers = false;
    ASSERT_TRUE(physics.CastRay(ray, hit));
    EXPECT_EQ(hit.transform, &wall.transform());
    // A mask that names layer 2 reaches the object which the default mask passes over.
    ASSERT_TRUE(physics.CastRay(ray, hit, engine::kInfinity, engine::LayerMask::Of({2})));
    EXPECT_EQ(hit.transform, &ignored.transform());
    EXPECT_FALSE(physics.CastRay(ray, hit, engine::kInfinity, engine::LayerMask::Of({5})));
    physics.SetLayersCollide(0, 8, false); // the layer matrix does not affect rays
    // Triggers are still off here, so the wall on layer 8 is what the default mask finds.
    EXPECT_TRUE(physics.CastRay(ray, hit));
}

// Boxes scattered along and beside the ray, added far ones first, so the walk meets hits in
// every order; the nearest one must win over all the others the broad phase hands in.
TEST_F(CastRays, NearestHitAmongManyIsTheNearestWhateverTheOrderTheyJoined) {
    // Runs from z = 120 down to z = 3, so the nearest box joins in the last round.
    for (int i = 40; i >= 1; --i) {
        const float z = 3.0f * static_cast<float>(i);
        Box(Object("OnTheRay", {0, 0, z}));
        Box(Object("Beside", {3, 0, z}));
        Box(Object("Behind", {0, 0, -z}));
    }
    Step();
    RayHit hit;
    // The nearest box is centred at z = 3, which puts its face at 2.5.
    ASSERT_TRUE(physics.CastRay(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    // Starts in the gap between the boxes at 60 and 63; the next face is at 62.5, which is 1.5
    // ahead.
    ASSERT_TRUE(physics.CastRay(Ray({0, 0, 61}, {0, 0, 1}), hit));
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    ExpectNear(hit.transform->position(), {0, 0, 63});
    // The boxes beside the ray begin at x = 2.5 and those behind lie against its direction, so
    // only the forty on it count.
    EXPECT_EQ(physics.CastRayAll(Ray({0, 0, 0}, {0, 0, 1})).size(), 40u);
}

// Two faces at the same distance: the collider that joined first is the hit, however the
// broad phase's trees happen to be laid out.
TEST_F(CastRays, OfTwoHitsAtTheSameDistanceTheFirstJoinedWins) {
    auto& first = Object("First", {0, 0, 5});
    Box(first, {2, 2, 1});
    // First spans x from -1 to 1 and Second from -0.5 to 1.5, so the ray at x = 0.25 meets both
    // faces at 4.5.
    auto& second = Object("Second", {0.5f, 0, 5});
    Box(second, {2, 2, 1});
    for (int i = 0; i < 30; ++i) {
        // The fillers start at x = 9.5, well off the ray; they only give the broad phase more to
        // arrange.
        Box(Object("Filler", {10.0f + static_cast<float>(i), 0, 5}));
    }
    Step();
    RayHit hit;
    ASSERT_TRUE(physics.CastRay(Ray({0.25f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.transform, &first.transform());
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

// Bullet follows only what changed since the last step; every kind of change must reach it:
// a move of an ancestor, a new centre, a new parent, and activation through a parent.
TEST_F(CastRays, StillCollidersFollowEveryKindOfChangeBetweenSteps) {
    auto& holder = Object("Holder", {0, 0, 0});
    auto& wall = Object("Wall", {0, 0, 5}, &holder.transform());
    auto& box = Box(wall, {4, 4, 1});
    auto& shelf = Object("Shelf", {0, 0, 20});
    auto& hidden = Object("Hidden", {0, 0, 0});
    hidden.SetActive(false);
    Step();
    RayHit hit;
    // Gives -1 for a miss, which no real distance can equal, so one comparison covers hits and
    // misses.
    const auto nearest = [&](Vector3 from) {
        return physics.CastRay(Ray(from, {0, 0, 1}), hit) ? hit.distance : -1.0f;
    };
    ASSERT_FLOAT_EQ(nearest({0, 0, 0}), 4.5f);

    holder.transform().SetPosition({10, 0, 0}); // the wall moves with its parent
    Step();
    EXPECT_FLOAT_EQ(nearest({0, 0, 0}), -1.0f);
    EXPECT_FLOAT_EQ(nearest({10, 0, 0}), 4.5f);

    // The local centre moves 2 further along the ray: 5 + 2 - 0.5 = 6.5.
    box.SetCenter({0, 0, 2}); // a setting that moves the shape without the transform
    Step();
    EXPECT_FLOAT_EQ(nearest({10, 0, 0}), 6.5f);

    // With false the local position is kept, so the wall lands at 20 + 5 and loses the holder's x
    // of 10. With the centre's 2 the face is at 25 + 2 - 0.5 = 26.5.
    wall.transform().SetParent(&shelf.transform(), false); // now 5 ahead of the shelf
    Step();
    EXPECT_FLOAT_EQ(nearest({0, 0, 0}), 26.5f);

    wall.transform().SetParent(&hidden.transform(), false); // leaves with an inactive parent
    Step();
    EXPECT_FLOAT_EQ(nearest({0, 0, 0}), -1.0f);
    // Hidden stands at the origin, so the wall comes back with its face at 5 + 2 - 0.5 = 6.5.
    hidden.SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(nearest({0, 0, 0}), 6.5f);

    // Two moves between steps: the latest counts.
    hidden.transform().SetPosition({0, 0, 100});
    // Gives 1 + 5 + 2 - 0.5 = 7.5, where the first move would give 106.5.
    hidden.transform().SetPosition({0, 0, 1});
    Step();
    EXPECT_FLOAT_EQ(nearest({0, 0, 0}), 7.5f);
}

// One row of the shape table: how to add the collider, where its object stands, and the distance
// and normal expected for a ray from the origin along +X. The add functions capture nothing, which
// lets lambdas serve as plain function pointers.
struct ShapeCase {
    const char* name;
    void (*add)(engine::SceneObject&);
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
    float distance;
    Vector3 normal;
};

// PhysicsScene is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RayAgainstShapes : public PhysicsScene, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RayAgainstShapes, HitsTheScaledRotatedSurface) {
    const ShapeCase& shape = GetParam();
    auto& target = Object("Target", shape.position);
    target.transform().SetAngles(shape.rotation);
    target.transform().SetLocalScale(shape.scale);
    // The collider joins after the transform is set and no step follows, so it must take up
    // rotation and scale as it is added.
    shape.add(target);
    RayHit hit;
    ASSERT_TRUE(physics.CastRay(Ray({0, 0, 0}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.distance, shape.distance, 1e-4f);
    ExpectNear(hit.normal, shape.normal);
}

// The sphere's radius of 0.5 doubles to 1, giving 5 - 1 = 4. The upright capsule's lower cap is
// centred at y = 0.8 - 0.5 = 0.3; the ray passes 0.3 below that, so it enters sqrt(0.25 - 0.09) =
// 0.4 before x = 5, at 4.6. The normal is (-0.4, -0.3) divided by the radius of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, RayAgainstShapes,
    ::testing::Values(ShapeCase{"Sphere",
                                [](engine::SceneObject& o) { o.Add<engine::SphereCollider>(); },
                                {5, 0, 0},
                                {},
                                {2, 1, 1},
                                4.0f,
                                {-1, 0, 0}},
                      ShapeCase{"BoxTurned",
                                [](engine::SceneObject& o) {
                                    // The quarter turn about Y lays the side of length 4 along the
                                    // ray: 5 - 2 = 3.
                                    o.Add<engine::BoxCollider>().SetSize({2, 1, 4});
                                },
                                {5, 0, 0},
                                {0, 90, 0},
                                {1, 1, 1},
                                3.0f,
                                {-1, 0, 0}},
                      ShapeCase{"CapsuleSide",
                                [](engine::SceneObject& o) { o.Add<engine::CapsuleCollider>(); },
                                {5, 0.8f, 0},
                                {},
                                {1, 1, 1},
                                4.6f,
                                {-0.8f, -0.6f, 0}}, // the lower cap
                      ShapeCase{"CapsuleAlongX",
                                [](engine::SceneObject& o) {
                                    // Direction 0 lays the capsule along X, so its half height of
                                    // 1 counts: 5 - 1 = 4.
                                    o.Add<engine::CapsuleCollider>().SetDirection(0);
                                },
                                {5, 0, 0},
                                {},
                                {1, 1, 1},
                                4.0f,
                                {-1, 0, 0}},
                      ShapeCase{"OffsetCentre",
                                [](engine::SceneObject& o) {
                                    auto& box = o.Add<engine::BoxCollider>();
                                    // The centre is scaled as well: 5 + 1 * 2 = 7, less the scaled
                                    // half size of 1, gives 6.
                                    box.SetCenter({1, 0, 0});
                                },
                                {5, 0, 0},
                                {},
                                {2, 2, 2},
                                6.0f,
                                {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CastRays, WorldBoundsFollowRotationScaleAndCentre) {
    auto& target = Object("Target", {1, 2, 3});
    target.transform().SetAngles({0, 90, 0});
    target.transform().SetLocalScale({2, 2, 2});
    auto& box = Box(target, {1, 2, 3});
    box.SetCenter({0, 0, 1});
    const engine::Bounds bounds = box.bounds();
    // The local offset of 1 along Z doubles to 2 and the turn carries it to +X: 1 + 2 = 3.
    ExpectNear(bounds.center, {3, 2, 3});
    // Half sizes 0.5, 1 and 1.5 double to 1, 2 and 3, then the turn swaps X and Z.
    ExpectNear(bounds.extents, {3, 2, 1});
    auto& sphere = Sphere(target, 0.5f);
    ExpectNear(sphere.bounds().extents, {1, 1, 1});
}

TEST_F(CastRays, FindInSphereFindsTouchedColliders) {
    // The box spans x from 0.7 to 1.7: its centre is outside the sphere of radius 1, but its near
    // face is inside, and touching is enough.
    auto& near = Object("Near", {1.2f, 0, 0});
    auto& nearBox = Box(near);
    auto& far = Object("Far", {5, 0, 0});
    Box(far);
    const auto found = physics.FindInSphere({0, 0, 0}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &nearBox);
}

TEST(PhysicsLookup, OfThrowsWithoutPhysics) {
    engine::World world;
    EXPECT_THROW(engine::PhysicsSystem::Of(world), engine::EngineError);
    // The world takes ownership; the reference returned is to the very system that Of finds
    // afterwards.
    auto& physics = world.AddSystem(std::make_unique<engine::PhysicsSystem>(world));
    EXPECT_EQ(&engine::PhysicsSystem::Of(world), &physics);
}

} // namespace
} // namespace physics_test
