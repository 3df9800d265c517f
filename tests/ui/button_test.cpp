/*
 * Drives a button with simulated pointer events and checks its click listeners, its tints and the
 * enter and leave calls on its object. Menu builds the shared scene: a manager whose method is
 * bound to the click by name, and a button panel covering (100, 100) to (300, 150). Tests move,
 * press and release pointer 0 at points inside or outside that area, then read the recorded pages,
 * the image's tint or the label.
 */
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::Screen;

namespace {

// Stands in for a menu's state: methods a click binding names.
class MenuActions : public Behaviour {
public:
    static void Describe(TypeBuilder<MenuActions>& t) {
        t.Extends<Behaviour>();
        // The binding finds the method by this text, so it must match the name used in Menu's
        // constructor.
        t.Method("LoadCanvas", &MenuActions::LoadCanvas);
    }
    std::vector<std::string> pages;
    void LoadCanvas(std::string page) { pages.push_back(std::move(page)); }
};

// Hover feedback on the button's label, next to the button on the same object.
class LabelFeedback : public Behaviour {
public:
    static void Describe(TypeBuilder<LabelFeedback>& t) { t.Extends<Behaviour>(); }
    // Must be set before the pointer reaches the object, since both handlers use it unchecked.
    Ref<Text> label;
    void OnPointerEnter(const PointerEvent&) override { label->fontSize = 40; }
    void OnPointerLeave(const PointerEvent&) override { label->fontSize = 30; }
};

// The members build on one another in the order they are declared, starting from the world in the
// Screen base, so keep that order.
struct Menu : Screen {
    SceneObject& manager = world.CreateObject("GameManager");
    MenuActions& actions = manager.Add<MenuActions>();
    SceneObject& buttonObject = Panel("Options", 100, 100, 200, 50);
    Button& button = buttonObject.Add<Button>();

    Menu() {
        button.onClick.bindings.push_back({manager, "LoadCanvas", std::string("Options")});
        ui.RefreshLayout();
    }
    void Click(Vector2 down, Vector2 up) {
        Press(0, down);
        Release(0, up);
    }
};

TEST(Button, AClickRunsTheBoundListenerWithItsArgumentAndTheCodeListeners) {
    Menu menu;
    int shown = 0;
    menu.button.onClick.Listen([&shown] { ++shown; });

    menu.Click({150, 120}, {160, 130});
    EXPECT_EQ(menu.actions.pages, std::vector<std::string>{"Options"});
    EXPECT_EQ(shown, 1);

    menu.Click({150, 120}, {600, 600}); // released elsewhere
    // The press and release below are both inside the button, so only this switch can stop the
    // click.
    menu.button.acceptsInput = false;
    menu.Click({150, 120}, {150, 120});
    EXPECT_EQ(menu.actions.pages.size(), 1u);
    EXPECT_EQ(shown, 1);
}

TEST(Button, ABindingToAMethodNobodyHasIsAnError) {
    Menu menu;
    menu.button.onClick.bindings[0].method = "NoSuchPage";
    menu.Click({150, 120}, {150, 120});
    EXPECT_EQ(menu.world.log.CountOf(LogLevel::Error), 1);
}

TEST(Button, TheTargetGraphicShowsHoverPressAndDisabledTints) {
    Menu menu;
    Image& background = *menu.buttonObject.Get<Image>();
    background.color = {1.0f, 0.5f, 1.0f, 1.0f};
    menu.button.colors.idleColor = {1, 1, 1, 1};
    menu.button.colors.hoverColor = {0.5f, 1, 1, 1};
    menu.button.colors.pressColor = {0.25f, 1, 1, 1};
    menu.button.colors.disabledColor = {1, 1, 1, 0.5f};

    // Red differs between the idle, hover and press colours (1, 0.5 and 0.25), so that one channel
    // tells which state is shown.
    const auto tintAfter = [&](auto step) {
        step();
        return background.tint().r;
    };
    EXPECT_FLOAT_EQ(tintAfter([&] { menu.Move(0, {150, 120}); }), 0.5f);
    EXPECT_FLOAT_EQ(tintAfter([&] { menu.Press(0, {150, 120}); }), 0.25f);
    // The pointer is still over the button after the release, so the tint goes back to hover and
    // not to idle.
    EXPECT_FLOAT_EQ(tintAfter([&] { menu.Release(0, {150, 120}); }), 0.5f);
    EXPECT_FLOAT_EQ(tintAfter([&] { menu.Move(0, {600, 600}); }), 1.0f);

    menu.button.acceptsInput = false;
    menu.world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(background.tint().a, 0.5f);
    const UiDrawItem& drawn = menu.ui.drawList().back();
    // The image's colour is multiplied by the tint: green 0.5 * 1 and alpha 1 * 0.5.
    EXPECT_FLOAT_EQ(drawn.color.g, 0.5f);
    EXPECT_FLOAT_EQ(drawn.color.a, 0.5f);
}

// The graphic a pressable found on its own object is remembered; once destroyed, the next
// graphic added there takes the tints.
TEST(Button, AGraphicAddedAfterTheTintedOneIsDestroyedTakesTheTints) {
    Menu menu;
    menu.button.colors.hoverColor = {0.5f, 1, 1, 1};
    menu.Move(0, {150, 120});
    menu.world.Destroy(menu.buttonObject.Get<Image>());
    // Destruction takes effect at the end of a frame, so the old image must be gone before its
    // replacement is added. The pointer stays put, so the button is still hovered.
    menu.world.Frame(1.0f / 60);
    Image& replacement = menu.buttonObject.Add<Image>();
    menu.world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(replacement.tint().r, 0.5f);
}

TEST(Button, EveryBehaviourOnTheHoveredObjectGetsEnterAndLeave) {
    Menu menu;
    // The label fills the whole button, so the pointer meets the child first, while the feedback
    // sits on the parent.
    SceneObject& labelObject = menu.Box("Label", 0, 0, 200, 50, &menu.buttonObject);
    Text& label = labelObject.Add<Text>();
    label.fontSize = 30;
    menu.buttonObject.Add<LabelFeedback>().label = label;
    menu.ui.RefreshLayout();

    menu.Move(0, {150, 120}); // over the label, which is part of the button
    EXPECT_EQ(label.fontSize, 40);
    EXPECT_TRUE(menu.button.hovered());
    menu.Move(0, {600, 600});
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_FALSE(menu.button.hovered());
}

} // namespace
