/*
 * Checks which material a renderer draws with, where its bounds lie and when it counts as visible.
 * A renderer has a shared material and, once material() is read, a private copy that takes
 * precedence when drawn. Visibility is worked out per frame, so those tests change the scene, run
 * Frame and then ask.
 */
#include "render_fixture.h"

#include <gtest/gtest.h>

using render_test::RenderWorld;

namespace {

TEST(Renderer, ReadingTheMaterialTwiceGivesOnePrivateCopy) {
    RenderWorld scene;
    auto& grass = scene.NewMaterial("materials/Grass");
    grass.SetColor({0.2f, 0.8f, 0.2f, 1.0f});
    auto& patch = scene.Cube("Patch", {});
    auto& other = scene.Cube("Other", {});
    patch.SetSharedMaterial(grass);
    other.SetSharedMaterial(grass);

    // The first read makes the copy and the second returns the same one, so a caller may read
    // material() repeatedly without losing its changes.
    engine::Ref<engine::Material> first = patch.material();
    engine::Ref<engine::Material> second = patch.material();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.Get(), &grass);
    EXPECT_EQ(first->color(), grass.color()) << "the copy starts from the shared values";

    first->SetColor({0.2f, 0.8f, 0.2f, 0.5f});
    EXPECT_EQ(grass.color().a, 1.0f);
    EXPECT_EQ(patch.sharedMaterial().Get(), &grass);
    // The copy decides what is drawn, while sharedMaterial still names grass.
    EXPECT_EQ(patch.drawnMaterial(), first.Get());
    EXPECT_EQ(other.drawnMaterial(), &grass);

    // Setting the shared material again drops the copy; a later read makes a fresh one.
    patch.SetSharedMaterial(grass);
    EXPECT_EQ(patch.drawnMaterial(), &grass);
    EXPECT_NE(patch.material(), first);
    // The alpha is grass's 1, not the 0.5 written to the dropped copy.
    EXPECT_EQ(patch.material()->color().a, 1.0f);
}

TEST(Renderer, SetMaterialKeepsItsOwnCopyAndSharesAnyOther) {
    RenderWorld scene;
    auto& stone = scene.NewMaterial("Stone");
    auto& renderer = scene.Cube("Wall", {});
    engine::Ref<engine::Material> own = renderer.material();
    EXPECT_EQ(own->color(), engine::Color::White())
        << "without a shared material the copy is plain";
    // Had this been taken as a new shared material, the next read would make a copy of it and
    // return something other than own.
    renderer.SetMaterial(own);
    EXPECT_EQ(renderer.material(), own);
    renderer.SetMaterial(stone);
    EXPECT_EQ(renderer.drawnMaterial(), &stone);
    EXPECT_EQ(renderer.sharedMaterial().Get(), &stone);
}

TEST(Renderer, WorldBoundsFollowTheTransform) {
    RenderWorld scene;
    auto& parent = scene.world.CreateObject("Parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& child = scene.world.CreateObject("Capsule", &parent.transform());
    child.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    child.transform().SetLocalAngles({0.0f, 0.0f, 90.0f}); // lies along x
    auto& capsule = child.Add<engine::MeshRenderer>();
    capsule.mesh = engine::PrimitiveMesh::Capsule;

    // The parent doubles and shifts the child: the centre is x = 10 + 2 * 0 = 10 and y = 2 * 1 =
    // 2. An upright capsule of half height 1 and radius 0.5, turned onto x and doubled, has
    // extents 2, 1, 1. The tolerance covers rounding in the 90 degree turn.
    const engine::Bounds bounds = capsule.bounds();
    EXPECT_NEAR(bounds.center.x, 10.0f, 1e-4f);
    EXPECT_NEAR(bounds.center.y, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-4f);
}

TEST(Renderer, VisibilityIsRefreshedEveryFrame) {
    RenderWorld scene;
    auto& renderer = scene.Cube("Crate", {0.0f, 0.0f, 5.0f});
    scene.world.Frame(0.02f);
    EXPECT_FALSE(renderer.visible()) << "no camera yet";

    auto& camera = scene.MainCamera();
    auto& side = scene.world.CreateObject("Side Camera");
    side.transform().SetPosition({0.0f, 0.0f, 20.0f});
    auto& sideCamera = side.Add<engine::Camera>();
    // Off at first, so that the main camera alone decides.
    sideCamera.SetEnabled(false);
    scene.world.Frame(0.02f);
    EXPECT_TRUE(renderer.visible());

    renderer.transform().SetPosition({0.0f, 0.0f, -5.0f});
    scene.world.Frame(0.02f);
    EXPECT_FALSE(renderer.visible()) << "behind the only enabled camera";

    // Any enabled camera counts: the second one at z = 20 looks along +Z too, so turn it round.
    side.transform().SetAngles({0.0f, 180.0f, 0.0f});
    // Looking along -Z from z = 20, this camera has the crate at z = -5 in front of it, 25 units
    // away.
    sideCamera.SetEnabled(true);
    scene.world.Frame(0.02f);
    EXPECT_TRUE(renderer.visible());

    camera.object().SetActive(false);
    sideCamera.drawnLayers = engine::LayerMask::Of({3});
    scene.world.Frame(0.02f);
    EXPECT_FALSE(renderer.visible()) << "the layer is not in the culling mask";

    // The layer now matches the mask, which leaves the disabled renderer as the one reason to be
    // unseen.
    renderer.object().SetLayer(3);
    renderer.SetEnabled(false);
    scene.world.Frame(0.02f);
    EXPECT_FALSE(renderer.visible()) << "a disabled renderer is not seen";
    renderer.SetEnabled(true);
    scene.world.Frame(0.02f);
    EXPECT_TRUE(renderer.visible());
}

} // namespace

namespace {

// Visibility asked for on its own, with no draw list built, agrees with the list built later
// for the same frame; one that joins after the frame's drawing waits for the next.
TEST(Renderer, VisibilityAskedWithoutADrawListAgreesWithTheList) {
    RenderWorld scene;
    scene.MainCamera().drawnLayers = engine::LayerMask::Of({0});
    auto& ahead = scene.Cube("Ahead", {0.0f, 0.0f, 5.0f});
    auto& behind = scene.Cube("Behind", {0.0f, 0.0f, -5.0f});
    auto& hidden = scene.Cube("OtherLayer", {0.0f, 0.0f, 6.0f});
    hidden.object().SetLayer(3);
    scene.world.Frame(0.02f);

    auto& late = scene.Cube("Late", {0.0f, 0.0f, 4.0f});
    // These questions come before the first drawList() call, so the answers cannot be taken from a
    // list already built.
    EXPECT_TRUE(ahead.visible());
    EXPECT_FALSE(behind.visible());
    EXPECT_FALSE(hidden.visible()) << "not a layer the camera draws";
    EXPECT_FALSE(late.visible()) << "joined after the frame was drawn";

    const engine::DrawList& list = scene.system.drawList();
    ASSERT_EQ(list.views.size(), 1u);
    ASSERT_EQ(list.views[0].opaque.size(), 1u) << "the same renderers as visibility found";
    // Mapping the origin by the world matrix gives the object's position; z = 5 shows that the
    // entry is Ahead and not Late at 4.
    EXPECT_FLOAT_EQ(list.views[0].opaque[0].world.MapPointAffine({}).z, 5.0f);
    EXPECT_TRUE(ahead.visible());

    scene.world.Frame(0.02f);
    EXPECT_TRUE(late.visible());
    // Ahead and Late; the other two stay out.
    EXPECT_EQ(scene.system.drawList().views[0].opaque.size(), 2u);
}

} // namespace
