// Scenery behaviours: the spinner's easing and delay, the modular wall's styles, and the sky
// buttons' rectangles, clicks and bad resources.
#include "level_world.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "world/examplescene.h"
#include "world/moveable_object.h"
#include "world/rotate_object.h"
#include "world/wall_selector.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using level_test::LevelWorld;

TEST(RotateObject, EasesTowardsTheGoalRateWithoutPassingIt) {
    LevelWorld level;
    auto& spin = level.world().CreateObject("Prop").Add<RotateObject>();
    spin.RotateOffset = {0, 90, 0};
    float previous = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        level.Step();
        // The rate must still grow in the last of the 600 frames, ten seconds in, and yet not pass
        // 90. The easing therefore has to close a part of the remaining gap each frame. ASSERT
        // stops at the first bad frame instead of reporting hundreds.
        ASSERT_GT(spin.RotateMulti.y, previous) << "frame " << frame;
        ASSERT_LE(spin.RotateMulti.y, 90.0f);
        previous = spin.RotateMulti.y;
    }
    EXPECT_NEAR(spin.RotateMulti.y, 90.0f, 1e-2f);
    EXPECT_EQ(spin.RotateMulti.x, 0.0f);
}

TEST(RotateObject, WaitsForItsDelayThenTurnsAboutItsOwnAxes) {
    LevelWorld level;
    engine::SceneObject& prop = level.world().CreateObject("Prop");
    prop.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0)); // own y is world +z
    auto& spin = prop.Add<RotateObject>();
    spin.RotateOffset = {0, 60, 0};
    spin.m_delay = 0.5f;
    // 29 frames are 0.483 seconds and the two below make it 0.517. The delay of 0.5 falls in
    // between, so the test does not depend on which side of it frame 30 lands.
    level.Step(29);
    EXPECT_EQ(spin.RotateMulti, Vector3()) << "before the delay";
    level.Step(2);
    EXPECT_GT(spin.RotateMulti.y, 0.0f);
    // A turn about the world's y axis would swing this vector away from +z; a turn about the
    // prop's own y leaves it alone.
    const Vector3 up = prop.transform().up();
    EXPECT_NEAR(up.z, 1.0f, 1e-4f) << "the turn keeps the own y axis where it was";
}

TEST(MoveableObject, NamesItsAnimatorBoolByNumber) {
    LevelWorld level;
    auto& part = level.world().CreateObject("Door").Add<MoveableObject>();
    // The number defaults to 1 and is appended without padding.
    EXPECT_EQ(part.OpenParameter(), "isOpen_Obj_1");
    part.objectNumber = 12;
    EXPECT_EQ(part.OpenParameter(), "isOpen_Obj_12");
}

struct StyleCase {
    const char* what;
    std::vector<int> listed;
    bool editObj;
    std::vector<bool> expected; // three pieces, all active before
    int errors;
    // Index into the two styles that the test sets up; the rows that test style 0 leave it out.
    int style = 0;
};

class WallStyles : public testing::TestWithParam<StyleCase> {};

TEST_P(WallStyles, ShowExactlyTheListedPieces) {
    const StyleCase& c = GetParam();
    LevelWorld level;
    engine::SceneObject& wall = level.world().CreateObject("Wall");
    auto& selector = wall.Add<WallSelector>();
    // A style lists positions in selector.assets, so the order in which the pieces are added here
    // gives them the numbers 0 to 2 used in the table.
    for (int i = 0; i < 3; ++i) {
        selector.assets.emplace_back(
            level.world().CreateObject("Piece" + std::to_string(i), &wall.transform()));
    }
    selector.selector = {{c.listed, "Listed"}, {{}, "Bare"}};
    selector.editObj = c.editObj;
    selector.selectedStyle = c.style;
    // Called directly, without stepping the world, so the pieces' states come from this one call.
    selector.UpdateStyle();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(selector.assets[i]->active(), c.expected[i]) << c.what << ", piece " << i;
    }
    EXPECT_EQ(level.Errors(), c.errors) << c.what;
}

// A piece index with no piece behind it, such as 7, is passed over quietly, while a style number
// beyond the two styles logs an error and leaves the pieces as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallStyles,
    testing::Values(
        StyleCase{"one piece", {1}, true, {false, true, false}, 0},
        StyleCase{"listed twice is shown once", {2, 2}, true, {false, false, true}, 0},
        StyleCase{
            "a missing piece's index shows nothing extra", {0, 7}, true, {true, false, false}, 0},
        StyleCase{"not editable: unchanged", {1}, false, {true, true, true}, 0},
        StyleCase{"a style out of range is an error, pieces unchanged",
                  {1},
                  true,
                  {true, true, true},
                  1,
                  5}));

TEST(WallSelector, SelectorNamesFollowTheStyles) {
    LevelWorld level;
    auto& selector = level.world().CreateObject("Wall").Add<WallSelector>();
    // Three old names against two styles: the list has to shrink, not just have its first entries
    // overwritten.
    selector.selectorNames = {"stale", "stale", "stale"};
    selector.selector = {{{0}, "Plain"}, {{0, 1}, "Arched"}};
    selector.SelectorNameUpdate();
    EXPECT_EQ(selector.selectorNames, (std::vector<std::string>{"Plain", "Arched"}));
}

TEST(SkyButtons, SixRectanglesDownTheLeftMeasuredFromTheTop) {
    // The tops are 40 apart and the buttons 30 high, which leaves a gap of 10 where a click hits
    // nothing. Resource names count from 1, so button 0 stands for Skybox1.
    const float tops[] = {50, 90, 130, 170, 210, 250};
    for (std::size_t i = 0; i < examplescene::kButtons.size(); ++i) {
        const engine::Rect rect = examplescene::ButtonRect(examplescene::kButtons[i]);
        EXPECT_EQ(rect.x, 50.0f);
        EXPECT_EQ(rect.y, tops[i]);
        EXPECT_EQ(rect.width, 300.0f);
        EXPECT_EQ(rect.height, 30.0f);
        EXPECT_EQ(examplescene::kButtons[i].resource, "Skybox" + std::to_string(i + 1));
    }
}

// An empty result stands for no sky at all; otherwise the material's name tells which resource is
// in use.
std::string SkyName(LevelWorld& level) {
    const engine::Material* sky =
        engine::RenderSystem::Of(level.world()).settings.skyMaterial.Get();
    return sky == nullptr ? "" : sky->name;
}

// A click at this point measured from the top-left of the 720-pixel-high headless screen.
void Click(LevelWorld& level, float x, float yFromTop) {
    auto& input = engine::InputSystem::Of(level.world());
    // The input system measures y from the bottom of the screen and the buttons from the top,
    // hence the flip: 135 from the top becomes 720 - 135 = 585.
    input.QueueMousePosition(
        {x, static_cast<float>(level.world().application.screenHeight) - yFromTop});
    input.QueueMouseButton(0, true);
    level.Step();
    // The release gets a frame of its own, so the button is up again before the next Click and
    // that one counts as a new press.
    input.QueueMouseButton(0, false);
    level.Step();
}

TEST(SkyButtons, StartOnTheThirdSkyAndSwitchOnClicks) {
    LevelWorld level;
    level.world().CreateObject("Sky").Add<examplescene>();
    // The component sets its starting sky while the world runs, so one frame must pass before the
    // name is read.
    level.Step();
    EXPECT_EQ(SkyName(level), "resources/Skybox3");
    Click(level, 60, 135);
    EXPECT_EQ(SkyName(level), "resources/Skybox3") << "the third button keeps the first sky";
    // The last button covers x from 50 to 350 and y from 250 to 280, so this point is just inside
    // both far edges.
    Click(level, 349, 279);
    EXPECT_EQ(SkyName(level), "resources/Skybox6") << "the last button's far corner";
    // A y of exactly 280 is already outside, while the 50 in the next click is inside: the top
    // edge belongs to a button and the bottom edge does not.
    Click(level, 200, 280);
    EXPECT_EQ(SkyName(level), "resources/Skybox6") << "just below the last button";
    Click(level, 200, 50);
    EXPECT_EQ(SkyName(level), "resources/Skybox1");
    EXPECT_EQ(level.Errors() + level.Warnings(), 0);
}

// Assets whose third sky is no material and whose first is missing.
TEST(SkyButtons, AMissingSkyClearsItAndOneOfAnotherKindIsAnErrorThatKeepsIt) {
    // Uses the constructor that also replaces the asset folder, so the sky names are looked up
    // among the test's own resources.
    LevelWorld level(std::string(LEVEL_TEST_DATA) + "/sky_assets",
                     std::string(LEVEL_TEST_DATA) + "/empty.scene.json");
    level.world().CreateObject("Sky").Add<examplescene>();
    level.Step();
    EXPECT_EQ(SkyName(level), "");
    // The starting sky is the third one, so the error comes before any click, and there is no
    // earlier sky that could be kept.
    EXPECT_EQ(level.Errors(), 1) << "Skybox3 is input settings";
    // Sets a good sky first, so that the two clicks after it can show the difference between
    // keeping a sky and clearing it.
    Click(level, 200, 255);
    EXPECT_EQ(SkyName(level), "resources/Skybox6");
    Click(level, 200, 135);
    EXPECT_EQ(SkyName(level), "resources/Skybox6") << "the wrong kind leaves the sky";
    EXPECT_EQ(level.Errors(), 2);
    Click(level, 200, 55);
    EXPECT_EQ(SkyName(level), "") << "a missing sky clears it";
    // A missing resource counts as a warning and one of the wrong kind as an error, so the error
    // count stays at the 2 checked above.
    EXPECT_EQ(level.Warnings(), 1);
}

} // namespace
