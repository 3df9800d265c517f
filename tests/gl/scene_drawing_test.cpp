#include "tests/platform/window_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/text_label.h"

#include <stb_image_write.h>

namespace platform_test {
namespace {

using SceneDrawing = WindowTest;

constexpr const char* kNoAmbient = R"({"lighting": {"ambientColor": [0, 0, 0, 1]}})";
constexpr const char* kFullAmbient = R"({"lighting": {"ambientColor": [1, 1, 1, 1]}})";

TEST_F(SceneDrawing, LitRedCubeFillsTheCentreAndLeavesTheSky) {
    files.Write("materials/Red.json",
                R"({"kind": "Material", "shader": "Standard", "color": [1, 0, 0, 1]})");
    LoadScene("[" + CameraObject() + R"(,
        {"name": "Sun", "components": [{"type": "Light"}]},
        {"name": "Cube", "components": [{"type": "MeshRenderer", "mesh": "Cube",
                                         "sharedMaterial": {"asset": "materials/Red"}}]}])",
              kNoAmbient);
    // A scene file cannot name the light's kind: its field is called "type" like the
    // component's own key.
    world.FindComponent<engine::Light>()->type = engine::LightType::Directional;
    const Picture picture = Shoot();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    EXPECT_TRUE(Near(picture.At(640, 360), {255, 0, 0}));
    EXPECT_TRUE(Near(picture.At(10, 10), {0, 0, 0}));
}

TEST_F(SceneDrawing, WithoutLightOnlyTheAmbientColourLightsAMesh) {
    files.Write("materials/Grey.json",
                R"({"kind": "Material", "shader": "Standard", "color": [1, 1, 1, 1]})");
    LoadScene("[" + CameraObject() + R"(,
        {"name": "Cube", "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                                         "sharedMaterial": {"asset": "materials/Grey"}}]}])",
              R"({"lighting": {"ambientColor": [0.2, 0.4, 0.6, 1]}})");
    EXPECT_TRUE(Near(Shoot().At(640, 360), {51, 102, 153}));
}

TEST_F(SceneDrawing, HalfTransparentQuadBlendsWithTheWhiteQuadBehind) {
    files.Write("materials/White.json",
                R"({"kind": "Material", "shader": "Unlit", "color": [1, 1, 1, 1]})");
    files.Write("materials/Glass.json",
                R"({"kind": "Material", "shader": "Transparent", "color": [1, 0, 0, 0.5]})");
    // The transparent quad comes first in the file: drawing order must come from the distance.
    LoadScene("[" + CameraObject() + R"(,
        {"name": "Glass", "transform": {"position": [0, 0, 0]},
         "components": [{"type": "MeshRenderer", "mesh": "Quad",
                         "sharedMaterial": {"asset": "materials/Glass"}}]},
        {"name": "Back", "transform": {"position": [0, 0, 1], "scale": [4, 4, 1]},
         "components": [{"type": "MeshRenderer", "mesh": "Quad",
                         "sharedMaterial": {"asset": "materials/White"}}]}])",
              kFullAmbient);
    const Picture picture = Shoot();
    EXPECT_TRUE(Near(picture.At(640, 360), {255, 128, 128}));
    // Beside the small quad the white one shows as it is.
    EXPECT_TRUE(Near(picture.At(640 + 120, 360), {255, 255, 255}));
}

TEST_F(SceneDrawing, MainTextureHonoursOffsetAndScale) {
    // Red on the left half, green on the right. Half the width, moved by a half, shows only
    // the green over the whole quad.
    constexpr int kWidth = 32;
    std::vector<unsigned char> pixels;
    for (int x = 0; x < kWidth; ++x) {
        const unsigned char red = x < kWidth / 2 ? 255 : 0;
        pixels.insert(pixels.end(), {red, static_cast<unsigned char>(255 - red), 0, 255});
    }
    std::filesystem::create_directories(files.root() / "textures");
    ASSERT_NE(stbi_write_png((files.root() / "textures/pair.png").c_str(), kWidth, 1, 4,
                             pixels.data(), kWidth * 4),
              0);
    files.Write("textures/Pair.json",
                R"({"kind": "Texture", "file": "textures/pair.png", "width": 32, "height": 1})");
    files.Write("materials/Pair.json", R"({"kind": "Material", "shader": "Unlit",
        "color": [1, 1, 1, 1],
        "textures": {"_MainTex": {"asset": "textures/Pair", "offset": [0.5, 0],
                                  "scale": [0.5, 1]}}})");
    LoadScene("[" + CameraObject() + R"(,
        {"name": "Quad", "transform": {"scale": [2, 2, 1]},
         "components": [{"type": "MeshRenderer", "mesh": "Quad",
                         "sharedMaterial": {"asset": "materials/Pair"}}]}])");
    const Picture picture = Shoot();
    EXPECT_TRUE(Near(picture.At(640 - 80, 360), {0, 255, 0}, 8));
    EXPECT_TRUE(Near(picture.At(640 + 80, 360), {0, 255, 0}, 8));
}

TEST_F(SceneDrawing, MissingTextureFileIsAWarningAndDrawsWhite) {
    files.Write("textures/Gone.json",
                R"({"kind": "Texture", "file": "textures/gone.png", "width": 4, "height": 4})");
    files.Write("materials/Gone.json", R"({"kind": "Material", "shader": "Unlit",
        "color": [0, 0, 1, 1], "textures": {"_MainTex": {"asset": "textures/Gone"}}})");
    LoadScene("[" + CameraObject() + R"(,
        {"name": "Quad", "components": [{"type": "MeshRenderer", "mesh": "Quad",
                                         "sharedMaterial": {"asset": "materials/Gone"}}]}])");
    EXPECT_TRUE(Near(Shoot().At(640, 360), {0, 0, 255}));
    EXPECT_TRUE(world.log.Contains("cannot read textures/gone.png"));
}

TEST_F(SceneDrawing, SkyMaterialColourFillsTheBackground) {
    files.Write("materials/Sky.json",
                R"({"kind": "Material", "shader": "Skybox", "color": [0.2, 0.6, 1, 1]})");
    LoadScene("[" + CameraObject() + "]",
              R"({"lighting": {"skyMaterial": {"asset": "materials/Sky"}}})");
    EXPECT_TRUE(Near(Shoot().At(100, 600), {51, 153, 255}));
}

TEST_F(SceneDrawing, SpriteRendererDrawsItsColourAtItsSize) {
    LoadScene("[" + CameraObject() + R"(,
        {"name": "Marker", "components": [{"type": "SpriteRenderer", "color": [1, 1, 0, 1],
                                           "size": [1, 1]}]}])");
    const Picture picture = Shoot();
    EXPECT_TRUE(Near(picture.At(640, 360), {255, 255, 0}));
    // One unit at five units' distance under a 60° view is about 125 pixels wide.
    EXPECT_TRUE(Near(picture.At(640 + 100, 360), {0, 0, 0}));
}

TEST_F(SceneDrawing, TextLabelDrawsPixelsInsideItsRectangleOnly) {
    LoadScene("[" + CameraObject() + R"(,
        {"name": "Label", "components": [{"type": "TextLabel", "text": "Energy 100",
                                          "anchor": "Center", "characterSize": 0.5,
                                          "color": [1, 1, 1, 1]}]}])");
    const Picture picture = Shoot();
    auto* label = world.FindComponent<engine::TextLabel>();
    engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(camera, nullptr);
    const engine::Bounds bounds = label->bounds();
    const engine::Vector3 low = camera->WorldToScreen(bounds.center - bounds.extents);
    const engine::Vector3 high = camera->WorldToScreen(bounds.center + bounds.extents);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y).r < 128) {
                continue;
            }
            // A few pixels of slack for glyphs wider than the label's average advance.
            const bool in = x >= low.x - 4 && x <= high.x + 4 && y >= low.y - 4 && y <= high.y + 4;
            ++(in ? inside : outside);
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(SceneDrawing, ParticlesDrawAsBillboards) {
    LoadScene("[" + CameraObject() + R"(,
        {"name": "Sparks", "components": [{"type": "ParticleSystem"}]}])");
    const Picture picture = Shoot(20);
    int lit = 0;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        lit += picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2] > 60 ? 1 : 0;
    }
    EXPECT_GT(lit, 0);
}

} // namespace
} // namespace platform_test
