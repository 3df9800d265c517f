/*
 * Checks how rectangles are placed from anchors, pivot, size and offsets on a 1280 by 720 screen
 * with the origin at the lower left. Most tests set a few of these values and compare the
 * resulting screen rectangle, worked out by ScreenRectOf, with numbers that can be checked by
 * hand. Others resize the screen, change parents or copy an object, and then read again. No layout
 * refresh is called here, so the getters themselves must give current values.
 */
#include "ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::Screen;

namespace {

void ExpectVector(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The screen corners of a rectangle, from its world position and its local rectangle.
Rect ScreenRectOf(const UiRect& rect) {
    // The world position is that of the pivot, and the local rectangle is measured from it. A
    // centred 100 by 100 rectangle has its pivot at (640, 360) and a local corner of (-50, -50),
    // which gives (590, 310). Scale and rotation are not taken into account.
    const Vector3 at = rect.position();
    const Rect local = rect.rect();
    return {at.x + local.x, at.y + local.y, local.width, local.height};
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One row of inputs and expected results. The offsets are the distances from the lower-left anchor
// to the lower-left corner and from the upper-right anchor to the upper-right corner.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, extraSize, anchoredPosition;
    Rect screen;
    Vector2 offsetMin, offsetMax;
};

TEST(Layout, RectanglesFollowAnchorsPivotAndSizeOnTheCanvas) {
    // Size is the span between the anchors plus the extra size. For "stretch with margins" that is
    // 1280 - 40 = 1240 by 720 - 60 = 660; the pivot is at (640 - 10, 360 - 10) = (630, 350), so
    // the lower-left corner is (630 - 620, 350 - 330) = (10, 20). The upper corner (1250, 680) is
    // (-30, -40) from the anchor at (1280, 720).
    const LayoutCase cases[] = {
        {"centred default",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 100},
         {0, 0},
         {590, 310, 100, 100},
         {-50, -50},
         {50, 50}},
        {"full stretch",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 1280, 720},
         {0, 0},
         {0, 0}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -60},
         {-10, -10},
         {10, 20, 1240, 660},
         {10, 20},
         {-30, -40}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {60, 60},
         {7, 163},
         {7, 163, 60, 60},
         {7, 163},
         {67, 223}},
        {"upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {200, 50},
         {-20, -20},
         {1060, 650, 200, 50},
         {-220, -70},
         {-20, -20}},
        {"middle half width",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 40},
         {0, 0},
         {320, 340, 640, 40},
         {0, -20},
         {0, 20}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case, so no rectangle is left over from the one before.
        Screen screen;
        UiRect& rect =
            Screen::RectOf(CreateUiObject(screen.world, "R", &screen.canvasObject.transform()));
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetExtraSize(c.extraSize);
        rect.SetAnchoredPosition(c.anchoredPosition);

        ExpectRect(ScreenRectOf(rect), c.screen);
        EXPECT_NEAR(rect.width(), c.screen.width, 1e-3f);
        EXPECT_NEAR(rect.height(), c.screen.height, 1e-3f);
        ExpectVector(rect.offsetMin(), c.offsetMin);
        ExpectVector(rect.offsetMax(), c.offsetMax);
    }
}

TEST(Layout, TheCanvasCoversTheScreenAndFollowsItsSize) {
    Screen screen;
    const UiRect& canvas = Screen::RectOf(screen.canvasObject);
    ExpectRect(ScreenRectOf(canvas), {0, 0, 1280, 720});

    screen.world.application.screenWidth = 800;
    screen.world.application.screenHeight = 600;
    ExpectRect(ScreenRectOf(canvas), {0, 0, 800, 600});
}

// Being a canvas is not enough: inside another rectangle a canvas keeps its own rectangle.
TEST(Layout, OnlyACanvasOutsideEveryRectangleCoversTheScreen) {
    Screen screen;
    SceneObject& nested = screen.Box("Nested", 10, 20, 100, 50);
    nested.Add<Canvas>();
    ExpectRect(ScreenRectOf(Screen::RectOf(nested)), {10, 20, 100, 50});

    SceneObject& holder = screen.world.CreateObject("Holder");
    // Holder is a plain object without a rectangle, so Loose counts as outside every rectangle
    // although it has a parent.
    SceneObject& loose = CreateUiObject(screen.world, "Loose", &holder.transform());
    Screen::RectOf(loose).SetExtraSize({100, 50});
    EXPECT_EQ(Screen::RectOf(loose).rect().width, 100.0f) << "no canvas yet";
    loose.Add<Canvas>();
    ExpectRect(ScreenRectOf(Screen::RectOf(loose)), {0, 0, 1280, 720});
}

// A rectangle's place follows the screen without any transform changing, and so does a plain
// object inside it; reads in between must not keep the old places.
TEST(Layout, WorldPositionsUnderTheCanvasFollowTheScreenSize) {
    Screen screen;
    SceneObject& corner = screen.Box("Corner", 0, 0, 10, 10);
    UiRect& rect = Screen::RectOf(corner);
    // Both anchors go to the upper-right corner while the anchored position stays (0, 0), so the
    // rectangle's position is the screen size itself.
    rect.SetAnchorMin({1, 1});
    rect.SetAnchorMax({1, 1});
    SceneObject& marker = screen.world.CreateObject("Marker", &corner.transform());
    marker.transform().SetLocalPosition({5, 5, 0});
    // These reads come before the resize on purpose: a place remembered here would show up as a
    // wrong value below.
    ExpectVector(Vector2(rect.position()), {1280, 720});
    ExpectVector(Vector2(marker.transform().position()), {1285, 725});

    screen.world.application.screenWidth = 800;
    screen.world.application.screenHeight = 600;
    ExpectVector(Vector2(rect.position()), {800, 600});
    ExpectVector(Vector2(marker.transform().position()), {805, 605});
    // The matrix is checked as well as the position, since it too has to follow the new size.
    ExpectVector(Vector2(marker.transform().worldMatrix().MapPointAffine({})), {805, 605});
}

TEST(Layout, SettingOneOffsetMovesOnlyThatCorner) {
    Screen screen;
    UiRect& rect =
        Screen::RectOf(CreateUiObject(screen.world, "R", &screen.canvasObject.transform()));
    // The rectangle starts as 100 by 100 around (640, 360). Its lower-left corner moves to (580,
    // 290) while the upper-right one stays at (690, 410), hence 110 by 120. The next call brings
    // the upper corner to the anchor at (640, 360), leaving 60 by 70.
    rect.SetOffsetMin({-60, -70});
    ExpectRect(ScreenRectOf(rect), {580, 290, 110, 120});
    rect.SetOffsetMax({0, 0});
    ExpectRect(ScreenRectOf(rect), {580, 290, 60, 70});
    ExpectVector(rect.offsetMin(), {-60, -70});
}

// The counter display turns pixel offsets into anchors: the rectangle keeps its place, then
// scales with the screen, and doing it again changes nothing.
TEST(Layout, OffsetsTurnedIntoAnchorsKeepThePlaceAndScaleWithTheScreen) {
    Screen screen;
    UiRect& holder = Screen::RectOf(
        CreateUiObject(screen.world, "CoinHolder", &screen.canvasObject.transform()));
    holder.SetExtraSize({100, 40});
    holder.SetAnchoredPosition({-500, 250});
    ExpectVector(holder.offsetMin(), {-550, 230});
    ExpectVector(holder.offsetMax(), {-450, 270});
    ExpectRect(ScreenRectOf(holder), {90, 590, 100, 40});

    // Adds each offset to its anchor as a share of the canvas size, then clears the offsets, so
    // the anchors alone describe the rectangle. Returns the new lower anchor, to be passed in
    // again.
    const auto toAnchors = [&](Vector2 baseAnchor) {
        const Vector2 low = holder.offsetMin();
        const Vector2 high = holder.offsetMax();
        const UiRect& canvas = Screen::RectOf(screen.canvasObject);
        const float w = canvas.rect().width;
        const float h = canvas.rect().height;
        const Vector2 upper = holder.anchorMax();
        baseAnchor = baseAnchor + Vector2(low.x / w, low.y / h);
        holder.SetAnchorMin(baseAnchor);
        holder.SetAnchorMax(upper + Vector2(high.x / w, high.y / h));
        holder.SetOffsetMin({0, 0});
        holder.SetOffsetMax({0, 0});
        // With no offsets left the rectangle is exactly the area between the anchors, so changing
        // the pivot does not move it.
        holder.SetPivot({0.5f, 0.5f});
        return baseAnchor;
    };
    const Vector2 base = toAnchors(holder.anchorMin());
    // The lower anchor becomes 0.5 - 550 / 1280 = 0.0703125 across and 0.5 + 230 / 720 = 0.8194444
    // up, the same as 90 / 1280 and 590 / 720.
    ExpectVector(base, {0.0703125f, 0.8194444f});
    ExpectVector(holder.anchorMax(), {0.1484375f, 0.875f});
    ExpectRect(ScreenRectOf(holder), {90, 590, 100, 40});

    // The offsets are zero by now, so the second pass adds nothing to either anchor.
    toAnchors(base);
    ExpectRect(ScreenRectOf(holder), {90, 590, 100, 40});

    // Twice the screen in both directions doubles place and size, as nothing is held in pixels any
    // more.
    screen.world.application.screenWidth = 2560;
    screen.world.application.screenHeight = 1440;
    ExpectRect(ScreenRectOf(holder), {180, 1180, 200, 80});
}

TEST(Layout, SettingTheWorldPositionMovesTheAnchoredPosition) {
    Screen screen;
    // Made outside the canvas, moved, then put under it keeping its place on screen.
    UiRect& holder = Screen::RectOf(CreateUiObject(screen.world, "Holder"));
    holder.SetPosition({300, 200, 0});
    ExpectVector(holder.anchoredPosition(), {300, 200});
    // Passing true keeps the world position, so the anchored position has to change. It is now
    // measured from the canvas centre: 300 - 640 = -340 and 200 - 360 = -160.
    holder.SetParent(&screen.canvasObject.transform(), true);
    ExpectVector(Vector2(holder.position()), {300, 200});
    ExpectVector(holder.anchoredPosition(), {-340, -160});

    // A stick's container jumps under the finger, and the knob inside it goes along.
    SceneObject& container = screen.Box("Container", 100, 100, 200, 200);
    UiRect& knob = Screen::RectOf(CreateUiObject(screen.world, "Knob", &container.transform()));
    knob.SetAnchoredPosition({30, 40});
    Screen::RectOf(container).SetPosition({500, 300, 0});
    ExpectVector(Screen::RectOf(container).anchoredPosition(), {500, 300});
    // The knob is anchored to the middle of the 200 by 200 container: 500 + 100 + 30 = 630 and 300
    // + 100 + 40 = 440.
    ExpectVector(Vector2(knob.position()), {630, 440});
}

TEST(Layout, SizeWithCurrentAnchorsSetsTheWidthAndKeepsTheHeight) {
    Screen screen;
    SceneObject& bar = screen.Box("Bar", 100, 100, 300, 20);
    // Runs once with both anchors on the left edge and once stretched across the bar, since the
    // same width needs a different extra size in the two cases.
    for (const Vector2 anchorMax : {Vector2(0, 1), Vector2(1, 1)}) {
        UiRect& filler = Screen::RectOf(CreateUiObject(screen.world, "Filler", &bar.transform()));
        filler.SetAnchorMin({0, 0});
        filler.SetAnchorMax(anchorMax);
        filler.SetPivot({0, 0.5f});
        // Both cases start 225 wide: 225 from a point anchor, or 300 - 75 when stretched over the
        // bar.
        filler.SetExtraSize({anchorMax.x == 0 ? 225.0f : -75.0f, 0});
        filler.SetSizeAlong(RectAxis::Horizontal, 0.4f * 225.0f);
        EXPECT_FLOAT_EQ(filler.width(), 90.0f);
        EXPECT_FLOAT_EQ(filler.height(), 20.0f);
        // The pivot is on the left edge, so the filler shrinks from the right and still starts at
        // 100. The height comes from the vertical stretch over the 20 high bar.
        ExpectRect(ScreenRectOf(filler), {100, 100, 90, 20});
    }
}

TEST(Layout, CopiesKeepTheRectangle) {
    Screen screen;
    SceneObject& original = screen.Box("Panel", 40, 50, 120, 30);
    // Stretches the panel along the lower edge, so the copy has to carry separate anchors and not
    // just a place and a size.
    Screen::RectOf(original).SetAnchorMax({1, 0});
    SceneObject& copy = screen.world.Instantiate(original, &screen.canvasObject.transform());
    const UiRect& copied = Screen::RectOf(copy);
    ExpectVector(copied.anchorMax(), {1, 0});
    ExpectVector(copied.anchoredPosition(), {40, 50});
    // The copy goes under the same canvas, so equal anchors, position and size must give the same
    // place on the screen.
    ExpectRect(ScreenRectOf(copied), ScreenRectOf(Screen::RectOf(original)));
}

} // namespace
