// The arena's look from above, as its camera sees it: sunlight and the shadows it casts, the
// round team rings of the game's own art, and grass faded to exactly its material's alpha.

#include "tests/platform/window_fixture.h"

#include <filesystem>
#include <utility>

namespace platform_test {
namespace {

// Straight down from ten units: a world unit on the ground is this many pixels, +X to the
// right and +Z up the screen (a 60° view over 720 rows).
constexpr float kPixelsPerUnit = 360.0f / 0.57735027f / 10.0f;

Pixel GroundPixel(const Picture& picture, float x, float z) {
    return picture.At(static_cast<int>(640.0f + x * kPixelsPerUnit),
                      static_cast<int>(360.0f + z * kPixelsPerUnit));
}

// The game's ring picture, copied in as the arena's asset folder holds it.
void CopyRingArt(const TempFolder& files) {
    const std::filesystem::path art = std::filesystem::path(GAME_ASSETS) / "textures";
    std::filesystem::create_directories(files.root() / "textures");
    std::filesystem::copy_file(art / "team_ring.png", files.root() / "textures/team_ring.png");
    std::filesystem::copy_file(art / "TeamRing.json", files.root() / "textures/TeamRing.json");
    files.Write("sprites/TeamRing.json", R"({"kind": "Sprite", "texture":
        {"asset": "textures/TeamRing"}, "rect": [0, 0, 128, 128], "pixelsPerUnit": 128})");
}

class ArenaLookScene : public WindowTest {
protected:
    Picture ShootArena() {
        CopyRingArt(files);
        files.Write("materials/Ground.json",
                    R"({"kind": "Material", "shader": "Standard", "color": [0.8, 0.8, 0.8, 1]})");
        files.Write("materials/Stone.json",
                    R"({"kind": "Material", "shader": "Standard", "color": [0.5, 0.5, 0.5, 1]})");
        files.Write("materials/Grass.json", R"({"kind": "Material", "shader": "Transparent",
                                                 "color": [0, 1, 0, 0.5]})");
        // The sun shines down at 45° towards +X, so the pillar's shadow lies on its +X side.
        LoadScene(R"([
            {"name": "Main Camera", "tag": "MainCamera",
             "transform": {"position": [0, 10, 0], "angles": [90, 0, 0]},
             "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
            {"name": "Sun", "transform": {"angles": [45, 90, 0]},
             "components": [{"type": "Light", "fields": {"type": "Directional"},
                             "shadows": true}]},
            {"name": "Floor", "transform": {"position": [0, -0.5, 0], "scale": [20, 1, 20]},
             "components": [{"type": "MeshRenderer", "mesh": "Cube",
                             "sharedMaterial": {"asset": "materials/Ground"}}]},
            {"name": "Pillar", "transform": {"position": [-3, 1, 0], "scale": [1, 2, 1]},
             "components": [{"type": "MeshRenderer", "mesh": "Cube",
                             "sharedMaterial": {"asset": "materials/Stone"}}]},
            {"name": "Ring", "transform": {"position": [3, 0.01, 2], "angles": [90, 0, 0]},
             "components": [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/TeamRing"},
                             "color": [0, 1, 0, 1], "size": [1.5, 1.5]}]},
            {"name": "GrassPatch", "transform": {"position": [3, 0.5, -2.5], "scale": [2, 1, 2]},
             "components": [{"type": "MeshRenderer", "mesh": "Cube",
                             "sharedMaterial": {"asset": "materials/Grass"}}]}])",
                  R"({"lighting": {"ambientColor": [0.3, 0.3, 0.3, 1]}})");
        return Shoot();
    }
};

TEST_F(ArenaLookScene, SunlitFloorIsBrighterThanTheShadowWhereOnlyAmbientLightReaches) {
    const Picture picture = ShootArena();
    const Pixel lit = GroundPixel(picture, -1.7f, 2.0f);
    const Pixel shaded = GroundPixel(picture, -1.7f, 0.0f);
    // Ambient on an upward face: 0.8 × 0.3 × 1.25 of white; the sun adds 0.8 × cos 45°.
    EXPECT_TRUE(Near(shaded, {77, 77, 77}, 8)) << shaded.r;
    EXPECT_TRUE(Near(lit, {221, 221, 221}, 8)) << lit.r;
}

TEST_F(ArenaLookScene, TeamRingIsRoundWithFloorInTheCornersOfItsSquare) {
    const Picture picture = ShootArena();
    const Pixel floor = GroundPixel(picture, 1.5f, 2.0f);
    // On the ring, 0.86 of its half-width from the centre, in each direction.
    for (const auto& [dx, dz] : {std::pair{0.645f, 0.0f},
                                 {-0.645f, 0.0f},
                                 {0.0f, 0.645f},
                                 {0.0f, -0.645f},
                                 {0.456f, 0.456f}}) {
        const Pixel ring = GroundPixel(picture, 3.0f + dx, 2.0f + dz);
        EXPECT_GT(ring.g, ring.r + 80) << dx << ", " << dz;
    }
    for (const auto& [dx, dz] :
         {std::pair{0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}}) {
        EXPECT_TRUE(Near(GroundPixel(picture, 3.0f + dx, 2.0f + dz), floor, 6)) << dx << ", " << dz;
    }
}

TEST_F(ArenaLookScene, FadedGrassBlendsOnceAtItsMaterialsAlpha) {
    const Picture picture = ShootArena();
    const Pixel floor = GroundPixel(picture, 1.5f, -2.5f);
    const Pixel grass = GroundPixel(picture, 3.0f, -2.5f);
    // The top face alone: lit green (1.25 × 0.3 + cos 45° is above one, so full green) over
    // the floor at alpha 0.5. Two faces would give three quarters of the green instead.
    const auto expected = [](float under, float over) { return 0.5f * over + 0.5f * under; };
    EXPECT_NEAR(grass.r / 255.0f, expected(floor.r / 255.0f, 0.0f), 0.05f);
    EXPECT_NEAR(grass.g / 255.0f, expected(floor.g / 255.0f, 1.0f), 0.05f);
    EXPECT_NEAR(grass.b / 255.0f, expected(floor.b / 255.0f, 0.0f), 0.05f);
}

} // namespace
} // namespace platform_test
