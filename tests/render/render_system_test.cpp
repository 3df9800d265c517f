/*
 * Checks what the render system offers: the sorted draw list, the scene lighting, resources by
 * name and gizmos. The tests fill a RenderWorld, run Frame where a draw list is wanted and then
 * read the results from scene.system. The lighting test gets its reader from WorldHooks and calls
 * it directly, so it needs no scene file.
 */
#include "engine/core/behaviour.h"
#include "engine/core/detail/world_hooks.h"
#include "engine/render/gizmos.h"
#include "engine/render/resource_store.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

using render_test::RenderWorld;

namespace {

TEST(RenderSystem, DrawListSortsOpaqueFrontToBackAndTransparentBackToFront) {
    RenderWorld scene;
    scene.MainCamera();
    auto& glass = scene.NewMaterial("Glass", engine::ShaderKind::Transparent);
    // Each z adds a solid cube and a pane half a unit behind it, in an order that is sorted
    // neither way. The opaque depths should come out as 3, 5, 8 and the transparent ones as 8.5,
    // 5.5, 3.5. Depth equals z here because the camera sits at the origin and looks along +Z.
    for (const float z : {8.0f, 3.0f, 5.0f}) {
        scene.Cube("Solid", {0.0f, 0.0f, z});
        scene.Cube("Pane", {0.0f, 0.0f, z + 0.5f}).SetSharedMaterial(glass);
    }
    auto& sign = scene.world.CreateObject("Sign");
    sign.transform().SetPosition({0.0f, 0.0f, 4.0f});
    sign.Add<engine::SpriteRenderer>().color = engine::Color::Red();
    // Lies behind the camera, so it must stay out of the view; a fourth opaque entry would show
    // that it got in.
    scene.Cube("Behind", {0.0f, 0.0f, -4.0f});

    scene.world.Frame(0.02f);
    const engine::DrawList& list = scene.system.drawList();
    ASSERT_EQ(list.views.size(), 1u);
    const engine::CameraView& view = list.views[0];
    ASSERT_EQ(view.opaque.size(), 3u);
    EXPECT_FLOAT_EQ(view.opaque[0].depth, 3.0f);
    EXPECT_FLOAT_EQ(view.opaque[2].depth, 8.0f);
    ASSERT_EQ(view.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(view.transparent[0].depth, 8.5f);
    EXPECT_EQ(view.transparent[0].material, &glass);
    ASSERT_EQ(view.sprites.size(), 1u);
    EXPECT_EQ(view.sprites[0].color, engine::Color::Red());
}

TEST(RenderSystem, LightingSettingReplacesTheSceneLighting) {
    RenderWorld scene;
    auto& sky = scene.NewMaterial("materials/Sky", engine::ShaderKind::Skybox);
    const auto* reader = engine::detail::WorldHooks::FindSceneSetting(scene.world, "lighting");
    ASSERT_NE(reader, nullptr);
    render_test::AssetReferences references(scene.world);
    (*reader)({{"ambientColor", {0.5, 0.5, 0.5, 1}}, {"skyMaterial", {{"asset", "materials/Sky"}}}},
              references);
    EXPECT_EQ(scene.system.settings.ambientColor, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(scene.system.settings.skyMaterial.Get(), &sky);

    EXPECT_THROW((*reader)({{"fog", true}}, references), engine::FieldError);
    EXPECT_EQ(scene.system.settings.skyMaterial.Get(), &sky) << "a bad setting changes nothing";
    (*reader)(nlohmann::json::object(), references);
    // The empty object clears the sky: a new reading replaces the earlier one and does not merge
    // with it.
    EXPECT_EQ(scene.system.settings.skyMaterial, nullptr);
}

TEST(RenderSystem, ResourcesLoadByNameAndCheckTheKind) {
    RenderWorld scene;
    auto& sky = scene.NewMaterial("resources/Skybox3", engine::ShaderKind::Skybox);
    auto texture = std::make_unique<engine::Texture>();
    texture->name = "resources/Stars";
    scene.world.assets.Add(std::move(texture));

    // Load looks under the resources folder: Skybox3 finds resources/Skybox3. A missing name gives
    // null without an error in the log. That count is checked before the wrong-kind load, which
    // does write a message.
    EXPECT_EQ(engine::ResourceStore::Load<engine::Material>(scene.world, "Skybox3"), &sky);
    EXPECT_EQ(engine::ResourceStore::Load<engine::Material>(scene.world, "Skybox9"), nullptr);
    EXPECT_EQ(scene.world.log.CountOf(engine::LogLevel::Error), 0);
    EXPECT_EQ(engine::ResourceStore::Load<engine::Material>(scene.world, "Stars"), nullptr);
    EXPECT_TRUE(scene.world.log.Contains("The resource 'Stars' is not a Material."));
}

class WallMarker : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<WallMarker>& t) { t.Extends<engine::Behaviour>(); }
    void OnGizmos(engine::Gizmos& gizmos) override {
        // A shape takes the matrix and color as they stand at its call, so both are set first, and
        // changing the alpha afterwards leaves the first box at 0.3.
        gizmos.matrix = transform().worldMatrix();
        gizmos.color = {0.0f, 0.0f, 1.0f, 0.3f};
        gizmos.Box({}, {1.0f, 2.0f, 1.0f});
        gizmos.color.a = 0.5f;
        gizmos.WireBox({}, {1.0f, 2.0f, 1.0f});
    }
};

TEST(RenderSystem, GizmosAreCollectedOnlyWhenShown) {
    RenderWorld scene;
    auto& wall = scene.world.CreateObject("Wall");
    wall.transform().SetPosition({3.0f, 0.0f, 0.0f});
    wall.Add<WallMarker>();
    scene.world.Frame(0.02f);
    EXPECT_TRUE(scene.system.drawList().gizmos.empty());

    scene.system.gizmosEnabled = true;
    scene.world.Frame(0.02f);
    const auto& gizmos = scene.system.drawList().gizmos;
    ASSERT_EQ(gizmos.size(), 2u);
    EXPECT_EQ(gizmos[0].shape, engine::GizmoShape::Box);
    EXPECT_FLOAT_EQ(gizmos[0].color.a, 0.3f);
    EXPECT_EQ(gizmos[1].shape, engine::GizmoShape::WireBox);
    EXPECT_FLOAT_EQ(gizmos[1].color.a, 0.5f);
    // Row 0, column 3 holds the x translation, here the wall's 3.
    EXPECT_FLOAT_EQ(gizmos[1].matrix.At(0, 3), 3.0f);
}

} // namespace
