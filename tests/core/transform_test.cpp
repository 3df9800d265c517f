#include "engine/core/detail/world_hooks.h"
#include "test_behaviours.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, ChildPlacementFollowsParent) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = world.CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // +X of a parent turned 90 degrees about Y points to world -Z; scale 2 doubles it.
    ExpectNear(child.transform().position(), {10, 0, -2});
    ExpectNear(child.transform().worldScale(), {2, 2, 2});
    child.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().localPosition(), {0, 0, -5});
}

TEST(Transform, SetParentKeepsWorldPlacementOrLocal) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({5, 0, 0});
    SceneObject& kept = world.CreateObject("Kept");
    kept.transform().SetPosition({1, 2, 3});
    kept.transform().SetParent(&parent.transform());
    ExpectNear(kept.transform().position(), {1, 2, 3});
    ExpectNear(kept.transform().localPosition(), {-4, 2, 3});

    SceneObject& local = world.CreateObject("Local");
    local.transform().SetPosition({1, 2, 3});
    local.transform().SetParent(&parent.transform(), false);
    ExpectNear(local.transform().position(), {6, 2, 3});
    EXPECT_THROW(parent.transform().SetParent(&local.transform()), EngineError);
}

// World placements are kept between changes; a change must show at once everywhere below it.
TEST(Transform, KeptWorldPlacementFollowsEveryChange) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& other = world.CreateObject("Other");
    other.transform().SetPosition({0, 7, 0});
    SceneObject& child = world.CreateObject("Child", &parent.transform());
    SceneObject& grandchild = world.CreateObject("Grandchild", &child.transform());
    grandchild.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(grandchild.transform().position(), {1, 0, 0});

    parent.transform().SetPosition({10, 0, 0});
    ExpectNear(grandchild.transform().position(), {11, 0, 0});
    child.transform().SetLocalAngles({0, 90, 0});
    ExpectNear(grandchild.transform().position(), {10, 0, -1});
    ExpectNear(grandchild.transform().forward(), {1, 0, 0});
    parent.transform().SetLocalScale({3, 3, 3});
    ExpectNear(grandchild.transform().worldMatrix().MapPointAffine({}), {10, 0, -3});

    child.transform().SetParent(&other.transform(), false);
    ExpectNear(grandchild.transform().position(), {0, 7, -1});
    child.transform().SetParent(nullptr, false);
    ExpectNear(grandchild.transform().position(), {0, 0, -1});

    // Reads of only part of a chain between changes: only the top was worked out again
    // before the second move, yet the bottom must see both.
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(grandchild.transform().position(), {10, 0, -3});
    parent.transform().SetPosition({20, 0, 0});
    ExpectNear(parent.transform().position(), {20, 0, 0});
    parent.transform().SetPosition({30, 0, 0});
    ExpectNear(grandchild.transform().position(), {30, 0, -3});
    child.transform().SetLocalPosition({0, 1, 0});
    ExpectNear(other.transform().position(), {0, 7, 0});
    ExpectNear(grandchild.transform().position(), {30, 3, -3});

    // The kept inverse follows the placement it inverts, also through an ancestor's move.
    ExpectNear(grandchild.transform().PointToLocal({30, 3, -3}), {0, 0, 0});
    parent.transform().SetPosition({40, 0, 0});
    ExpectNear(grandchild.transform().PointToLocal({40, 3, -3}), {0, 0, 0});
}

struct CountingWatch final : PlacementWatch {
    void PlacementChanged() override { ++told; }
    int told = 0;
};

// A move keeps the rotations and scales below it, and a world rotation set again is not worked
// out again: what stays kept must still follow the turns, scales and moves that come after.
TEST(Transform, PartsKeptThroughAMoveFollowTheChangesAfterIt) {
    World world;
    Transform& parent = world.CreateObject("Parent").transform();
    Transform& child = world.CreateObject("Child", &parent).transform();
    Transform& grandchild = world.CreateObject("Grandchild", &child).transform();
    grandchild.SetLocalPosition({1, 0, 0});
    ExpectNear(grandchild.forward(), {0, 0, 1});
    ExpectNear(grandchild.worldScale(), {1, 1, 1});

    child.SetLocalPosition({0, 5, 0});
    parent.SetLocalPosition({10, 0, 0});
    ExpectNear(grandchild.forward(), {0, 0, 1});
    parent.SetLocalAngles({0, 90, 0});
    ExpectNear(grandchild.forward(), {1, 0, 0});
    ExpectNear(grandchild.position(), {10, 5, -1});
    child.SetLocalPosition({0, 6, 0});
    parent.SetLocalScale({2, 2, 2});
    ExpectNear(grandchild.worldScale(), {2, 2, 2});
    ExpectNear(grandchild.position(), {10, 12, -2});

    // The same world rotation set twice, with the parent turning in between only the second time.
    const Quaternion facingX = parent.rotation();
    grandchild.SetRotation(facingX);
    ExpectNear(grandchild.forward(), {1, 0, 0});
    grandchild.SetRotation(facingX);
    ExpectNear(grandchild.forward(), {1, 0, 0});
    parent.SetLocalAngles({0, 180, 0});
    grandchild.SetRotation(facingX);
    ExpectNear(grandchild.forward(), {1, 0, 0});
    child.SetLocalAngles({0, 90, 0});
    grandchild.SetRotation(facingX);
    ExpectNear(grandchild.forward(), {1, 0, 0});

    // Only the rotation read, then a move: the watch still hears it, once.
    CountingWatch watch;
    grandchild.AddWatch(watch);
    grandchild.rotation();
    parent.SetLocalPosition({20, 0, 0});
    parent.SetLocalPosition({30, 0, 0});
    EXPECT_EQ(watch.told, 1);
    grandchild.RemoveWatch(watch);
}

// The parts of a world placement are worked out one at a time: reading any one of them counts
// as a read for the watches, and a part kept from before a change never stands in after it.
TEST(Transform, EachPartOfTheWorldPlacementCountsAsAReadAndFollowsChanges) {
    World world;
    Transform& parent = world.CreateObject("Parent").transform();
    Transform& child = world.CreateObject("Child", &parent).transform();
    child.SetLocalPosition({1, 0, 0});
    CountingWatch watch;
    child.AddWatch(watch);

    const std::function<void()> reads[] = {
        [&] { child.rotation(); },    [&] { child.position(); },       [&] { child.worldScale(); },
        [&] { child.worldMatrix(); }, [&] { child.PointToLocal({}); },
    };
    float x = 0.0f;
    for (const auto& read : reads) {
        watch.told = 0;
        read();
        EXPECT_TRUE(child.reportsNextChange());
        parent.SetLocalPosition({x += 10.0f, 0, 0});
        parent.SetLocalPosition({x += 10.0f, 0, 0}); // not read in between: not heard
        EXPECT_EQ(watch.told, 1);
    }

    ExpectNear(child.position(), {x + 1, 0, 0});
    parent.SetLocalAngles({0, 90, 0});
    ExpectNear(child.forward(), {1, 0, 0}); // the rotation alone, before the position
    ExpectNear(child.position(), {x, 0, -1});
    parent.SetLocalScale({2, 2, 2});
    ExpectNear(child.worldScale(), {2, 2, 2});
    ExpectNear(child.PointToWorld({1, 0, 0}), {x, 0, -4});
    ExpectNear(child.PointToLocal({x, 0, -4}), {1, 0, 0});
    child.RemoveWatch(watch);
}

TEST(Transform, TranslateInOwnOrWorldAxes) {
    World world;
    Transform& transform = world.CreateObject("T").transform();
    transform.SetAngles({0, 90, 0});
    transform.Translate({0, 0, 1});
    ExpectNear(transform.position(), {1, 0, 0});
    transform.Translate({0, 0, 1}, Axes::World);
    ExpectNear(transform.position(), {1, 0, 1});
}

TEST(Transform, LookAtAndForward) {
    World world;
    Transform& transform = world.CreateObject("T").transform();
    transform.LookAt({0, 0, -5});
    ExpectNear(transform.forward(), {0, 0, -1});
    ExpectNear(transform.up(), {0, 1, 0});
}

TEST(Transform, FindsChildrenByNameAndPathAndKeepsSiblingOrder) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& a = world.CreateObject("A", &root.transform());
    world.CreateObject("B", &root.transform());
    SceneObject& deep = world.CreateObject("Deep", &a.transform());
    EXPECT_EQ(root.transform().FindChild("A/Deep"), &deep.transform());
    EXPECT_EQ(root.transform().FindChild("A/Missing"), nullptr);
    EXPECT_EQ(root.transform().Child(1)->object().name, "B");
    a.transform().SetSiblingIndex(1);
    EXPECT_EQ(root.transform().Child(0)->object().name, "B");
    EXPECT_EQ(a.transform().siblingIndex(), 1);
    EXPECT_THROW(root.transform().Child(5), EngineError);
    EXPECT_EQ(deep.Path(), "Root/A/Deep");
}

TEST(Transform, LookupsByNameTagAndType) {
    World world;
    SceneObject& first = world.CreateObject("Unit");
    first.tag = "Player";
    SceneObject& second = world.CreateObject("Unit");
    second.tag = "Player";
    first.SetActive(false);
    EXPECT_EQ(world.FindByName("Unit"), &second);
    EXPECT_EQ(world.FindAllByTag("Player").size(), 1u);
    SceneObject& child = world.CreateObject("Child", &second.transform());
    auto& scripted = child.Add<core_test::Scripted>();
    EXPECT_EQ(second.GetInChildren<core_test::Scripted>(), &scripted);
    EXPECT_EQ(child.GetInParents<Transform>(), &child.transform());
    child.SetActive(false);
    EXPECT_EQ(second.GetInChildren<core_test::Scripted>(), nullptr);
    EXPECT_EQ(second.GetInChildren<core_test::Scripted>(true), &scripted);
}

} // namespace

namespace {

// The active-in-tree flag is kept per object; every way an ancestor's state reaches it must renew
// it.
TEST(Transform, ActiveInTreeFollowsActivationReparentingAndCopies) {
    World world;
    SceneObject& top = world.CreateObject("Top");
    SceneObject& middle = world.CreateObject("Middle", &top.transform());
    SceneObject& leaf = world.CreateObject("Leaf", &middle.transform());
    SceneObject& other = world.CreateObject("Other");

    top.SetActive(false);
    EXPECT_FALSE(leaf.activeInTree());
    EXPECT_TRUE(leaf.active());
    middle.transform().SetParent(&other.transform());
    EXPECT_TRUE(leaf.activeInTree());
    other.SetActive(false);
    middle.SetActive(false);
    other.SetActive(true);
    EXPECT_FALSE(leaf.activeInTree()) << "still held by its own parent";
    middle.SetActive(true);
    EXPECT_TRUE(leaf.activeInTree());
    leaf.transform().SetParent(&top.transform());
    EXPECT_FALSE(leaf.activeInTree());

    // A copy of an inactive object is inactive below, and active again once switched on.
    SceneObject& copy = world.Instantiate(middle, &top.transform());
    SceneObject& copiedLeaf = world.Instantiate(leaf, &copy.transform());
    EXPECT_FALSE(copiedLeaf.activeInTree());
    copy.transform().SetParent(nullptr);
    EXPECT_TRUE(copiedLeaf.activeInTree());
}

TEST(Transform, ReceivesTellsWhichCallbacksTheBehavioursOverride) {
    World world;
    SceneObject& object = world.CreateObject("Object");
    EXPECT_FALSE(object.Receives(Callback::OnFrame));
    auto& scripted = object.Add<core_test::Scripted>();
    auto& recorder = object.Add<core_test::Recorder>();
    EXPECT_TRUE(object.Receives(Callback::OnFrame));
    EXPECT_TRUE(object.Receives(Callback::OnRemove));
    EXPECT_EQ(object.behaviours(), (std::vector<Behaviour*>{&scripted, &recorder}));
    engine::detail::WorldHooks::DestroyNow(world, &recorder);
    EXPECT_TRUE(object.Receives(Callback::OnFrame));
    EXPECT_FALSE(object.Receives(Callback::OnRemove));
    EXPECT_EQ(object.behaviours(), (std::vector<Behaviour*>{&scripted}));
}

} // namespace
