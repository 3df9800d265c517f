/*
 * Checks how a material stores named properties, copies itself, blends with another and loads from
 * JSON. No test shares a world with another: a RenderWorld is built afresh, and its asset store
 * owns the materials that NewMaterial returns by reference. The two loading tests go through
 * ReadAsset instead, which hands back an asset that the caller owns.
 */
#include "render_fixture.h"

#include <gtest/gtest.h>

using nlohmann::json;
using render_test::RenderWorld;

namespace {

// Reading a name that was not set yields a fallback and not an error: 0 for a float, null for a
// texture, (1, 1) for a texture scale. HasProperty is what tells an unset name from a stored one.
TEST(Material, NamedPropertiesOfEachKind) {
    RenderWorld scene;
    auto& material = scene.NewMaterial("Water");
    EXPECT_EQ(material.color(), engine::Color::White());
    EXPECT_FALSE(material.HasProperty("_Glossiness"));
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(material.GetTextureScale("_MainTex"), (engine::Vector2{1.0f, 1.0f}));

    material.SetFloat("_Glossiness", 0.7f);
    material.SetInt("_Mode", 3);
    material.SetColor("_EmissionColor", engine::Color::Red());
    material.SetVector("_Wave", {1.0f, 2.0f, 3.0f, 4.0f});
    material.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    material.SetTextureScale("_MainTex", {2.0f, 2.0f});
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(material.GetInt("_Mode"), 3);
    EXPECT_EQ(material.GetColor("_EmissionColor"), engine::Color::Red());
    EXPECT_EQ(material.GetVector("_Wave"), (engine::Vector4{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), (engine::Vector2{0.25f, 0.5f}));
    EXPECT_EQ(material.GetTextureScale("_MainTex"), (engine::Vector2{2.0f, 2.0f}));
    // _MainTex counts as present although no texture was assigned; setting its offset and scale is
    // enough.
    for (const char* name : {"_Glossiness", "_Mode", "_EmissionColor", "_Wave", "_MainTex"}) {
        EXPECT_TRUE(material.HasProperty(name)) << name;
    }
}

TEST(Material, CopiesAreIndependentAssets) {
    RenderWorld scene;
    auto& original = scene.NewMaterial("Glass", engine::ShaderKind::Transparent);
    original.SetFloat("_Cutoff", 0.5f);
    auto& copy = engine::Material::Copy(scene.world, original);
    EXPECT_EQ(copy.shader(), engine::ShaderKind::Transparent);
    EXPECT_TRUE(copy.isTransparent());
    EXPECT_EQ(copy.GetFloat("_Cutoff"), 0.5f);
    copy.SetFloat("_Cutoff", 0.1f);
    EXPECT_EQ(original.GetFloat("_Cutoff"), 0.5f);
    // The copy does not take over the lookup by name: the store still finds the original under
    // Glass.
    EXPECT_EQ(scene.world.assets.Find<engine::Material>("Glass"), &original);
}

TEST(Material, LerpBlendsSharedColoursAndFloats) {
    RenderWorld scene;
    auto& sky = scene.NewMaterial("Sky", engine::ShaderKind::Skybox);
    sky.SetColor("_Tint", {0.0f, 0.0f, 0.0f, 1.0f});
    sky.SetFloat("_Exposure", 1.0f);
    sky.SetFloat("_Rotation", 10.0f);
    sky.SetInt("_Steps", 2);
    auto& night = scene.NewMaterial("Night", engine::ShaderKind::Skybox);
    night.SetColor("_Tint", {1.0f, 0.5f, 0.0f, 1.0f});
    night.SetFloat("_Exposure", 3.0f);
    night.SetInt("_Steps", 8);

    // The target is also the first source, so the blend starts from sky's current values. Exposure
    // becomes 1 + (3 - 1) * 0.25 = 1.5 and the tint's green 0 + 0.5 * 0.25 = 0.125. Integers are
    // not blended: _Steps keeps 2 and does not move towards 8.
    sky.Lerp(sky, night, 0.25f);
    EXPECT_EQ(sky.GetColor("_Tint"), (engine::Color{0.25f, 0.125f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 1.5f);
    EXPECT_EQ(sky.GetFloat("_Rotation"), 10.0f) << "only in one of them";
    EXPECT_EQ(sky.GetInt("_Steps"), 2);
    // The factor is capped at 1: from 1.5 the result is night's 3, where an uncapped 7 would give
    // 1.5 + 1.5 * 7 = 12.
    sky.Lerp(sky, night, 7.0f);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 3.0f);
}

TEST(Material, ReadsItsAssetFile) {
    RenderWorld scene;
    auto texture = std::make_unique<engine::Texture>();
    texture->name = "textures/Water";
    auto& water = scene.world.assets.Add(std::move(texture));
    const auto asset = scene.ReadAsset(
        {{"kind", "Material"},
         {"shader", "Transparent"},
         {"color", {0.1, 0.2, 0.3, 0.4}},
         {"floats", {{"_Glossiness", 0.5}}},
         {"ints", {{"_Mode", 2}}},
         {"vectors", {{"_Wave", {1, 0, 0, 0}}}},
         {"textures", {{"_MainTex", {{"asset", "textures/Water"}, {"offset", {0.5, 0}}}}}}});
    const auto& material = dynamic_cast<const engine::Material&>(*asset);
    EXPECT_EQ(material.shader(), engine::ShaderKind::Transparent);
    // The data gives no draw order; it follows from the Transparent shader.
    EXPECT_EQ(material.drawOrder, engine::Material::kTransparentQueue);
    EXPECT_EQ(material.color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(material.GetInt("_Mode"), 2);
    EXPECT_EQ(material.GetTexture("_MainTex"), &water);
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), (engine::Vector2{0.5f, 0.0f}));
    // The entry holds an offset but no scale, so the scale falls back to (1, 1).
    EXPECT_EQ(material.GetTextureScale("_MainTex"), (engine::Vector2{1.0f, 1.0f}));
}

TEST(Material, RefusesBadFiles) {
    const struct {
        json data;
        std::string message;
    } cases[] = {
        {{{"shader", "Glow"}}, "expected one of Standard"},
        {{{"colour", {1, 1, 1, 1}}}, "/colour: unknown key of a Material"},
        {{{"floats", {{"_Glossiness", "high"}}}}, "/floats/_Glossiness: expected a number"},
        {{{"ints", {{"_Mode", 1.5}}}}, "/ints/_Mode: expected a whole number"},
        {{{"textures", {{"_MainTex", {{"tiling", {1, 1}}}}}}},
         "/textures/_MainTex: unknown field 'tiling'"},
    };
    for (const auto& bad : cases) {
        RenderWorld scene;
        json data = bad.data;
        // The table rows hold just the faulty part; ReadAsset needs the kind to pick the reader.
        data["kind"] = "Material";
        try {
            scene.ReadAsset(data);
            // ADD_FAILURE lets the loop go on to the remaining rows, where FAIL would leave the
            // test.
            ADD_FAILURE() << "accepted " << data.dump();
        } catch (const engine::FieldError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
