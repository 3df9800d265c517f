// The decal shifter: the look distance's exact boundary, the backwards move inside the bias, a
// mirrored decal, no surface at all, and that it serves its request while the world is edited.
#include "level_world.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "world/decal_shift.h"
#include "world/rotate_object.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using level_test::LevelWorld;

struct DecalCase {
    const char* what;
    float gap;          // from the decal to the wall's face, along +z
    float forwardScale; // the decal's z scale
    float expectedMove; // along +z
};

class DecalMoves : public testing::TestWithParam<DecalCase> {};

TEST_P(DecalMoves, OnlyNearerThanLookDistanceAndEndingBiasAway) {
    const DecalCase& c = GetParam();
    LevelWorld level;
    // The wall's face looks at the decal: ahead of it, or behind it when the decal is mirrored.
    const float side = c.forwardScale < 0.0f ? -1.0f : 1.0f;
    level.AddBox(level.Add("Wall", {0, 0, side * (c.gap + 0.5f)}), {4, 4, 1});
    engine::SceneObject& decal = level.world().CreateObject("Decal");
    decal.transform().SetLocalScale({2, 2, c.forwardScale});
    auto& shifter = decal.Add<decal_shift>();
    shifter.PressHereToMove = true;
    level.Step();

    EXPECT_NEAR(decal.transform().position().z, side * c.expectedMove, 1e-4f) << c.what;
    EXPECT_FALSE(shifter.PressHereToMove) << "the request clears itself: " << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecalMoves,
    testing::Values(DecalCase{"a wall at exactly LookDistance is out of reach", 10.0f, 1.0f, 0.0f},
                    DecalCase{"a wall just inside LookDistance", 9.99f, 1.0f, 9.99f - 0.05f},
                    DecalCase{"a wall nearer than Bias pushes the decal back", 0.02f, 1.0f, -0.03f},
                    DecalCase{"a scaled-up decal steps in world units", 3.0f, 2.0f, 2.95f},
                    DecalCase{"a mirrored decal looks behind itself and ends Bias off that wall",
                              3.0f, -1.0f, 2.95f}));

TEST(DecalShift, WithNoSurfaceTheRequestClearsAndTheDecalStays) {
    LevelWorld level;
    engine::SceneObject& decal = level.world().CreateObject("Decal");
    decal.transform().SetPosition({1, 2, 3});
    auto& shifter = decal.Add<decal_shift>();
    shifter.PressHereToMove = true;
    level.Step();
    EXPECT_FALSE(shifter.PressHereToMove);
    EXPECT_EQ(decal.transform().position(), Vector3(1, 2, 3));
}

TEST(EditMode, GameTimeStandsAndOnlyTheDecalShifterRuns) {
    LevelWorld level;
    level.AddBox(level.Add("Wall", {0, 0, 4.5f}), {4, 4, 1});
    engine::SceneObject& decal = level.world().CreateObject("Decal");
    auto& shifter = decal.Add<decal_shift>();
    engine::SceneObject& prop = level.world().CreateObject("Prop");
    auto& spin = prop.Add<RotateObject>();
    spin.RotateOffset = {0, 90, 0};
    level.world().editing = true;

    level.Step(10);
    EXPECT_EQ(level.world().clock.gameTime(), 0.0);
    EXPECT_EQ(spin.RotateMulti, Vector3()) << "the spinner waits for play";
    shifter.PressHereToMove = true;
    level.Step();
    EXPECT_NEAR(decal.transform().position().z, 3.95f, 1e-4f);

    level.world().editing = false;
    level.Step();
    EXPECT_GT(level.world().clock.gameTime(), 0.0);
    EXPECT_GT(spin.RotateMulti.y, 0.0f) << "playing again runs everything";
}

} // namespace
