#include "ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::Screen;

namespace {

// Six buttons 300 × 30 with their left edge at 50 and their tops 40 apart from 50, measured
// from the top left of the screen.
class SkyButtons : public Behaviour {
public:
    static void Describe(TypeBuilder<SkyButtons>& t) { t.Extends<Behaviour>(); }
    std::vector<int> clicked;
    void OnImmediateUi() override {
        Gui& gui = UiSystem::Of(world()).gui();
        for (int i = 0; i < 6; ++i) {
            const float top = 50.0f + 40.0f * static_cast<float>(i);
            if (gui.Button({50, top, 300, 30}, "Skybox " + std::to_string(i + 1))) {
                clicked.push_back(i + 1);
            }
        }
        gui.Label({50, 300, 300, 30}, "pick a sky");
    }
};

struct SkyScreen : Screen {
    SkyButtons& buttons = world.CreateObject("Menu").Add<SkyButtons>();

    // Screen positions from the top left, as the pass measures them.
    void Click(Vector2 downFromTop, Vector2 upFromTop) {
        ui.QueuePointer({0, PointerStage::Down, {downFromTop.x, 720.0f - downFromTop.y}});
        world.Frame(1.0f / 60);
        ui.QueuePointer({0, PointerStage::Up, {upFromTop.x, 720.0f - upFromTop.y}});
        world.Frame(1.0f / 60);
    }
};

TEST(Gui, ButtonsAreLaidOutFromTheTopLeftAndReportTheClickThatEndsInside) {
    SkyScreen screen;
    screen.Click({100, 140}, {120, 155});
    EXPECT_EQ(screen.buttons.clicked, std::vector<int>{3});

    screen.Click({100, 60}, {100, 95});  // pressed on the first, released on the second
    screen.Click({10, 140}, {100, 140}); // pressed outside every button
    EXPECT_EQ(screen.buttons.clicked, std::vector<int>{3});

    const std::vector<GuiItem>& items = screen.ui.gui().items();
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[2].kind, GuiItemKind::Button);
    EXPECT_EQ(items[2].text, "Skybox 3");
    EXPECT_EQ(items[2].rect.y, 130.0f);
    EXPECT_TRUE(items[2].hovered); // the mouse rests where it was released
    EXPECT_EQ(items[6].kind, GuiItemKind::Label);
}

TEST(Gui, TheHeldButtonShowsAsHeldUntilRelease) {
    SkyScreen screen;
    screen.ui.QueuePointer({0, PointerStage::Down, {100, 720.0f - 60.0f}});
    screen.world.Frame(1.0f / 60);
    EXPECT_TRUE(screen.ui.gui().items()[0].held);
    EXPECT_FALSE(screen.ui.gui().items()[1].held);
    EXPECT_TRUE(screen.buttons.clicked.empty());
}

// Only running painters paint: switched off, on an inactive object or destroyed, none does.
TEST(Gui, OnlyRunningPaintersPaint) {
    SkyScreen screen;
    const auto paintedItems = [&] {
        screen.world.Frame(1.0f / 60);
        return screen.ui.gui().items().size();
    };
    EXPECT_EQ(paintedItems(), 7u);
    screen.buttons.SetEnabled(false);
    EXPECT_EQ(paintedItems(), 0u);
    screen.buttons.SetEnabled(true);
    EXPECT_EQ(paintedItems(), 7u);
    screen.buttons.object().SetActive(false);
    EXPECT_EQ(paintedItems(), 0u);
    screen.buttons.object().SetActive(true);
    EXPECT_EQ(paintedItems(), 7u);
    screen.world.Destroy(&screen.buttons.object()); // gone at the end of the next frame
    paintedItems();
    EXPECT_EQ(paintedItems(), 0u);
}

} // namespace
