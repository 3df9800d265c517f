/*
 * Builds small canvases and checks the flat list of draw items made from them by RefreshLayout:
 * which graphics are in it, in what order, and with what colour, look and rectangle. The tests
 * change the scene, refresh, and then read the list, since it is the refresh that brings it up to
 * date. Items are picked by index, so the order of creation in a test matters to its checks.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::Screen;

namespace {

// Names in list order, which is the order of drawing. The objects behind the items must still
// exist.
std::vector<std::string> DrawnNames(const UiSystem& ui) {
    std::vector<std::string> names;
    for (const UiDrawItem& item : ui.drawList()) {
        names.push_back(item.object.Get()->name);
    }
    return names;
}

TEST(DrawList, HoldsTheVisibleGraphicsInDrawOrder) {
    Screen screen;
    SceneObject& front = CreateUiObject(screen.world, "Front");
    // Made first but drawn last: its order of 1 puts Popup after the graphics of the screen's own
    // canvas.
    front.Add<Canvas>().order = 1;
    screen.Panel("Popup", 0, 0, 10, 10, &front);
    SceneObject& window = screen.Panel("Window", 0, 0, 500, 500);
    screen.Panel("Icon", 10, 10, 60, 60, &window);
    screen.Panel("Hidden", 0, 0, 10, 10, &window).SetActive(false);
    screen.Panel("Switched", 0, 0, 10, 10, &window).Get<Image>()->SetEnabled(false);
    SceneObject& page = screen.Panel("Page", 0, 0, 100, 100);
    // A switched-off page hides what it holds, its own image before the canvas included.
    page.Add<Canvas>().SetEnabled(false);
    screen.Panel("OnPage", 0, 0, 10, 10, &page);
    screen.Panel("Last", 600, 0, 10, 10);

    screen.ui.RefreshLayout();
    EXPECT_EQ(DrawnNames(screen.ui), (std::vector<std::string>{"Window", "Icon", "Last", "Popup"}));
    // Window starts at x 0, so Icon's 10 inside it is also 10 on the screen.
    EXPECT_EQ(screen.ui.drawList()[1].screenRect.x, 10.0f);
    EXPECT_EQ(screen.ui.drawList()[3].order, 1);

    // Front is a canvas of its own, outside this one, so Popup stays.
    screen.canvas.SetEnabled(false);
    screen.ui.RefreshLayout();
    EXPECT_EQ(DrawnNames(screen.ui), (std::vector<std::string>{"Popup"}));
}

TEST(DrawList, CanvasGroupsFadeTheirBranchTogether) {
    Screen screen;
    SceneObject& window = screen.Panel("Window", 0, 0, 500, 500);
    window.Add<CanvasGroup>().alpha = 0.5f;
    SceneObject& panel = screen.Panel("Panel", 10, 10, 100, 100, &window);
    panel.Add<CanvasGroup>().alpha = 0.5f;
    panel.Add<Outline>().color = {0, 0, 0, 1};
    screen.Panel("Icon", 10, 10, 10, 10, &panel).Get<Image>()->color.a = 0.5f;
    screen.Panel("Beside", 600, 0, 10, 10);

    screen.ui.RefreshLayout();
    const auto& items = screen.ui.drawList();
    // Fatal on a mismatch, because the lines below index into the list.
    ASSERT_EQ(DrawnNames(screen.ui),
              (std::vector<std::string>{"Window", "Panel", "Icon", "Beside"}));
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    // Alphas multiply down the branch: Panel has 0.5 * 0.5 = 0.25, its opaque outline fades to the
    // same 0.25, and Icon's own 0.5 brings it to 0.125. Beside is outside both groups and keeps 1.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(items[1].outlineColor.a, 0.25f);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.125f);
    EXPECT_FLOAT_EQ(items[3].color.a, 1.0f);
}

TEST(DrawList, ImagesAndTextsCarryTheirLook) {
    Screen screen;
    Sprite& coin = screen.world.assets.Add(std::make_unique<Sprite>());
    coin.name = "sprites/Coin";
    Image& icon = *screen.Panel("CoinImage", 0, 0, 60, 60).Get<Image>();
    icon.sprite = coin;
    icon.type = ImageType::Filled;
    icon.fillAmount = 0.25f;
    // The rectangle starts 3 below the screen's lower edge and is only 30 high for a font size of
    // 72. The item must carry these values as they are, with no clamping or shrinking.
    SceneObject& counter = screen.Box("CoinText", 82, -3, 160, 30);
    Text& text = counter.Add<Text>();
    text.text = "05";
    text.fontSize = 72;
    text.color = {1, 1, 1, 1};
    text.alignment = TextAnchor::MiddleLeft;
    text.widthOverflow = WidthOverflow::Overflow;
    text.heightOverflow = HeightOverflow::Overflow;
    Outline& outline = counter.Add<Outline>();
    outline.color = {0, 0, 0, 1};
    outline.offset = {1.9f, 1.9f};

    screen.ui.RefreshLayout();
    // Image and text each give one item; the outline adds none and travels as fields of the text's
    // item.
    ASSERT_EQ(screen.ui.drawList().size(), 2u);
    const UiDrawItem& image = screen.ui.drawList()[0];
    EXPECT_EQ(image.kind, UiDrawKind::Image);
    EXPECT_EQ(image.sprite.Get(), &coin);
    EXPECT_EQ(image.imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    EXPECT_FALSE(image.outlined);

    const UiDrawItem& item = screen.ui.drawList()[1];
    EXPECT_EQ(item.kind, UiDrawKind::Text);
    EXPECT_EQ(item.text, "05");
    EXPECT_EQ(item.fontSize, 72);
    EXPECT_EQ(item.alignment, TextAnchor::MiddleLeft);
    EXPECT_EQ(item.widthOverflow, WidthOverflow::Overflow);
    EXPECT_EQ(item.heightOverflow, HeightOverflow::Overflow);
    EXPECT_TRUE(item.outlined);
    EXPECT_EQ(item.outlineDistance, Vector2(1.9f, 1.9f));
    EXPECT_FLOAT_EQ(item.outlineColor.a, 1.0f);
    EXPECT_EQ(item.screenRect.x, 82.0f);
    EXPECT_EQ(item.screenRect.y, -3.0f);

    // The component stays on the object, so this shows that a switched-off outline is left out of
    // the look.
    outline.SetEnabled(false);
    screen.ui.RefreshLayout();
    EXPECT_FALSE(screen.ui.drawList()[1].outlined);
}

// Scaled and rotated rectangles are drawn (and hit) inside the box around their corners.
TEST(DrawList, ScaledRectanglesCoverTheScaledArea) {
    Screen screen;
    SceneObject& panel = screen.Panel("Panel", 100, 100, 50, 20);
    panel.transform().SetLocalScale({2, 3, 1});
    screen.ui.RefreshLayout();
    const Rect drawn = screen.ui.drawList()[0].screenRect;
    // 50 * 2 = 100 wide and 20 * 3 = 60 high.
    EXPECT_FLOAT_EQ(drawn.width, 100.0f);
    EXPECT_FLOAT_EQ(drawn.height, 60.0f);
    // Unscaled, the panel would end at (150, 120), so a hit at this point depends on the scale.
    EXPECT_EQ(screen.ui.HitTest({190, 150}), &panel);
}

} // namespace
