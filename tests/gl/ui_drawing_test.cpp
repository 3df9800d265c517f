#include "tests/platform/window_fixture.h"

#include "engine/core/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace platform_test {
namespace {

using UiDrawing = WindowTest;

// A rectangle anchored at the lower-left corner of the screen.
std::string Box(const std::string& name, int x, int y, int width, int height,
                const std::string& components, const std::string& children = "[]") {
    return R"({"name": ")" + name + R"(", "uiRect": {"anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "extraSize": [)" +
           std::to_string(width) + ", " + std::to_string(height) + R"(]},
        "components": )" +
           components + R"(, "children": )" + children + "}";
}

std::string Canvas(const std::string& children) {
    return R"({"name": "Canvas", "uiRect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "extraSize": [0, 0]}, "components": [{"type": "Canvas"}], "children": [)" +
           children + "]}";
}

int CountBright(const Picture& picture, int x0, int y0, int x1, int y1) {
    int bright = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Pixel p = picture.At(x, y);
            bright += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
        }
    }
    return bright;
}

TEST_F(UiDrawing, CanvasImagesLieOverTheSceneInHierarchyOrder) {
    LoadScene(
        "[" + CameraObject() + "," +
        Canvas(Box("Blue", 100, 100, 200, 100, R"([{"type": "Image", "color": [0, 0, 1, 1]}])") +
               "," +
               Box("Red", 250, 150, 100, 100, R"([{"type": "Image", "color": [1, 0, 0, 1]}])")) +
        "]");
    const Picture picture = Shoot();
    EXPECT_TRUE(Near(picture.At(150, 120), {0, 0, 255}));
    EXPECT_TRUE(Near(picture.At(275, 175), {255, 0, 0})); // the later sibling is on top
    EXPECT_TRUE(Near(picture.At(320, 230), {255, 0, 0}));
    EXPECT_TRUE(Near(picture.At(90, 90), {0, 0, 0}));
}

TEST_F(UiDrawing, FilledImageShowsItsShareFromTheLeft) {
    LoadScene("[" + CameraObject() + "," +
              Canvas(Box("Bar", 100, 100, 400, 40,
                         R"([{"type": "Image", "color": [0, 1, 0, 1], "fillAmount": 0.25}])")) +
              "]");
    // The image's kind is a field named "type", which a scene file cannot reach.
    world.FindComponent<engine::Image>()->type = engine::ImageType::Filled;
    const Picture picture = Shoot();
    EXPECT_TRUE(Near(picture.At(150, 120), {0, 255, 0}));
    EXPECT_TRUE(Near(picture.At(250, 120), {0, 0, 0}));
}

TEST_F(UiDrawing, TextDrawsInsideItsRectangleAndItsOutlineAroundIt) {
    LoadScene("[" + CameraObject() + "," +
              Canvas(Box("Title", 400, 300, 300, 60,
                         R"([{"type": "Text", "text": "Arena", "fontSize": 40,
                              "alignment": "Center", "color": [1, 1, 1, 1]},
                             {"type": "Outline", "color": [1, 0, 0, 1],
                              "offset": [2, -2]}])")) +
              "]");
    const Picture picture = Shoot();
    EXPECT_GT(CountBright(picture, 400, 300, 700, 360), 300);
    EXPECT_EQ(CountBright(picture, 0, 0, 1280, 300), 0);
    EXPECT_EQ(CountBright(picture, 0, 360, 1280, 720), 0);
    int outline = 0;
    for (int y = 290; y < 370; ++y) {
        for (int x = 390; x < 710; ++x) {
            const Pixel p = picture.At(x, y);
            outline += p.r > 200 && p.g < 60 && p.b < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(outline, 50);
}

TEST_F(UiDrawing, DisabledCanvasIsNotDrawn) {
    LoadScene("[" + CameraObject() + "," +
              R"({"name": "Canvas", "uiRect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                  "extraSize": [0, 0]}, "components": [{"type": "Canvas", "enabled": false}],
                  "children": [)" +
              Box("Blue", 100, 100, 200, 100, R"([{"type": "Image", "color": [0, 0, 1, 1]}])") +
              "]}]");
    EXPECT_TRUE(Near(Shoot().At(150, 120), {0, 0, 0}));
}

// Asks the immediate-mode pass for one button, measured from the top left.
class GuiButtonUser : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GuiButtonUser>& t) { t.Extends<engine::Behaviour>(); }
    void OnImmediateUi() override {
        engine::UiSystem::Of(world()).gui().Button({20, 30, 160, 50}, "Play");
    }
};

TEST_F(UiDrawing, ImmediateModeButtonDrawsFromTheTopLeftWithItsLabel) {
    LoadScene("[" + CameraObject() + "]");
    world.CreateObject("Gui").Add<GuiButtonUser>();
    const Picture picture = Shoot();
    // The fill is grey; from the bottom the button's rectangle is y 640 … 690.
    const Pixel fill = picture.At(25, 645);
    EXPECT_GT(fill.r, 40);
    EXPECT_NEAR(fill.r, fill.b, 12);
    EXPECT_TRUE(Near(picture.At(25, 630), {0, 0, 0}));
    EXPECT_GT(CountBright(picture, 20, 640, 180, 690), 20);
}

} // namespace
} // namespace platform_test
