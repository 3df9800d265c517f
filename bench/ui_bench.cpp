/*
 * Times two parts of the screen interface on a bare world: routing a pointer move through a flat
 * grid of rectangles, and laying out a nested tree of them. Both build their objects through one
 * fixture, which holds the world, the interface system and a canvas, before the timed loop starts.
 * The loops then call the interface system directly, so no whole frame step is in the timing.
 */
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    static void Describe(TypeBuilder<Counter>& t) { t.Extends<Behaviour>(); }
    int calls = 0;
    void OnPointerEnter(const PointerEvent&) override { ++calls; }
    void OnPointerLeave(const PointerEvent&) override { ++calls; }
    void OnPointerDrag(const PointerEvent&) override { ++calls; }
};

struct Screen {
    // Declaration order matters: the system and the canvas are both made from the world, so it
    // must come first.
    World world;
    UiSystem& ui = world.AddSystem(std::make_unique<UiSystem>(world));
    SceneObject& canvas = CreateUiObject(world, "Canvas");

    Screen() { canvas.Add<Canvas>(); }

    // Both anchors and the pivot are at (0, 0), so the rectangle does not stretch with its parent:
    // the extra size is its whole size, and x and y are its offset from the parent's corner.
    SceneObject& Box(SceneObject& parent, float x, float y, float width, float height) {
        SceneObject& object = CreateUiObject(world, "Box", &parent.transform());
        auto& rect = static_cast<UiRect&>(object.transform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetExtraSize({width, height});
        rect.SetAnchoredPosition({x, y});
        object.Add<Image>();
        return object;
    }
};

// 500 rectangles in a grid, each with a handler; the pointer moves between the first two
// drawn, so every move scans the whole list and changes what it is over.
void RoutePointerThrough500Rectangles(benchmark::State& state) {
    Screen screen;
    for (int i = 0; i < 500; ++i) {
        SceneObject& box = screen.Box(screen.canvas, static_cast<float>(i % 25) * 50.0f,
                                      static_cast<float>(i / 25) * 35.0f, 48.0f, 33.0f);
        box.Add<Counter>();
    }
    screen.ui.RefreshLayout();
    // The first point falls in box 0, which spans 0 to 48 across, and the second in box 1, 50 to
    // 98, so each move after the first leaves one handler and enters the other.
    const Vector2 spots[] = {{10, 10}, {60, 10}};
    int step = 0;
    for (auto _ : state) {
        screen.ui.Feed({0, PointerStage::Move, spots[step++ & 1]});
    }
}
BENCHMARK(RoutePointerThrough500Rectangles);

// 100 panels of 9 labelled icons each: 1,000 rectangles, three levels deep.
void LayOut1000Rectangles(benchmark::State& state) {
    Screen screen;
    for (int panel = 0; panel < 100; ++panel) {
        SceneObject& window = screen.Box(screen.canvas, static_cast<float>(panel % 10) * 120.0f,
                                         static_cast<float>(panel / 10) * 70.0f, 110.0f, 60.0f);
        for (int icon = 0; icon < 9; ++icon) {
            SceneObject& item = screen.Box(window, static_cast<float>(icon % 3) * 35.0f,
                                           static_cast<float>(icon / 3) * 20.0f, 30.0f, 18.0f);
            // Icons 0, 3 and 6, one column of the three, carry text: 300 in all.
            if (icon % 3 == 0) {
                item.Add<Text>().text = "12";
            }
        }
    }
    for (auto _ : state) {
        screen.ui.RefreshLayout();
        benchmark::DoNotOptimize(screen.ui.drawList().data());
    }
}
BENCHMARK(LayOut1000Rectangles);

} // namespace

BENCHMARK_MAIN();
