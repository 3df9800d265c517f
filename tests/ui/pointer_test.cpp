/*
 * Checks which rectangle a screen point hits and how pointer input turns into enter, leave, down,
 * drag, up and click calls on handlers. The journal tests place rectangles, attach recorders that
 * write into one shared list, send pointers and compare that list in call order. Pointers come in
 * by two routes: fed directly once the layout is refreshed, or queued and taken by the next world
 * frame, where the order of OnBegin, routing, OnFrame and drawing matters as well. Pointer 0, the
 * mouse, goes on hovering after its release, while a touch such as pointer 1 also leaves the
 * handler it was over.
 */
#include "engine/input/input_system.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::Names;
using ui_test::PointerRecorder;
using ui_test::Screen;

namespace {

using Strings = std::vector<std::string>;

struct Recorded : Screen {
    std::vector<PointerRecorder::Entry> journal;

    // Adds a recorder that writes into this screen's journal, and returns it so that a test can
    // still change it, for instance switch it off. The recorder keeps the journal's address, so a
    // Recorded must stay where it was built. The journal is also destroyed before the base's
    // world, so recorders must not write during teardown.
    PointerRecorder& Record(SceneObject& object, const std::string& label) {
        PointerRecorder& recorder = object.Add<PointerRecorder>();
        recorder.label = label;
        recorder.journal = &journal;
        return recorder;
    }
};

// A stick: the handler sits on the stick's area; its base image is a child and takes the hit.
TEST(Pointer, PressDragAndReleaseReachTheHandlerWithScreenPositions) {
    // The stick covers 400 to 700 by 200 to 500 and Base, placed at (50, 50) inside it, covers 450
    // to 550 by 250 to 350. The press at (500, 300) therefore hits Base, and the event climbs to
    // the stick, the nearest object with a handler.
    Recorded screen;
    SceneObject& stick = screen.Box("Stick", 400, 200, 300, 300);
    screen.Record(stick, "stick");
    screen.Panel("Base", 50, 50, 100, 100, &stick);
    screen.ui.RefreshLayout();

    screen.Press(1, {500, 300});
    // (530, 340) is still on Base, so this gives a drag alone. The next point lies past the
    // stick's right edge at 700 and top edge at 500: the exit is reported first, then the drag,
    // which goes on reaching the pressed handler.
    screen.Move(1, {530, 340});
    screen.Move(1, {900, 650}); // dragged off the stick
    screen.Release(1, {900, 650});

    // An assertion that stops the test, because the checks below index into the journal.
    ASSERT_EQ(Names(screen.journal), (Strings{"stick:enter", "stick:down", "stick:drag",
                                              "stick:exit", "stick:drag", "stick:up"}));
    const PointerEvent& down = screen.journal[1].event;
    EXPECT_EQ(down.pointerId, 1);
    EXPECT_EQ(down.position, Vector2(500, 300));
    // The event names the object whose handler took the press, not the child that was hit.
    EXPECT_EQ(down.pressed, &stick);
    const PointerEvent& drag = screen.journal[2].event;
    EXPECT_EQ(drag.position, Vector2(530, 340));
    EXPECT_EQ(drag.pressPosition, Vector2(500, 300));
    // From (500, 300) to (530, 340) is a step of (30, 40). The delta is compared here on the first
    // move, where it equals the whole way from the press.
    EXPECT_EQ(drag.delta, Vector2(30, 40));
    EXPECT_EQ(drag.pressed, &stick);
    const PointerEvent& up = screen.journal[5].event;
    EXPECT_EQ(up.position, Vector2(900, 650));
    EXPECT_EQ(up.pressPosition, Vector2(500, 300));
}

TEST(Pointer, ClickOnlyWhenTheReleaseEndsWhereThePressBegan) {
    Recorded screen;
    screen.Record(screen.Panel("A", 0, 0, 100, 100), "a");
    screen.Record(screen.Panel("B", 200, 0, 100, 100), "b");
    screen.ui.RefreshLayout();

    screen.Press(0, {50, 50});
    // The release comes 10 units away from the press, so the way there is reported as a drag
    // before the up. The click still follows, since both ends are on A.
    screen.Release(0, {60, 40});
    // No second enter is expected here: pointer 0 stayed over A after its release.
    screen.Press(0, {50, 50});
    screen.Release(0, {250, 50}); // ends on another button: no click anywhere
    EXPECT_EQ(Names(screen.journal), (Strings{"a:enter", "a:down", "a:drag", "a:up", "a:click",
                                              "a:down", "a:exit", "b:enter", "a:drag", "a:up"}));
}

// The point (120, 120) lies in all three rectangles: Under spans 0 to 200, Later 50 to 250 and
// Over 100 to 150 on both axes. Only the sorting and the switches of each case decide the winner.
// With order 0 Over wins as the later one, with -1 it falls behind Later.
TEST(Pointer, TheTopmostRectangleWins) {
    struct Case {
        const char* name;
        int order;             // of a second canvas holding "Over"
        bool overTakesPointer; // takesPointer of "Over"
        bool canvasEnabled;
        const char* expected;
    };
    const Case cases[] = {
        {"later sibling on top", 0, true, true, "Over"},
        {"higher sorting order on top of a later canvas", -1, true, true, "Later"},
        {"graphic that ignores pointers", 5, false, true, "Later"},
        {"disabled canvas", 5, true, false, "Later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.Panel("Under", 0, 0, 200, 200);
        screen.Panel("Later", 50, 50, 200, 200);
        SceneObject& second = CreateUiObject(screen.world, "Second");
        Canvas& canvas = second.Add<Canvas>();
        canvas.order = c.order;
        canvas.SetEnabled(c.canvasEnabled);
        SceneObject& over = screen.Panel("Over", 100, 100, 50, 50, &second);
        over.Get<Image>()->SetTakesPointer(c.overTakesPointer);
        screen.ui.RefreshLayout();

        SceneObject* hit = screen.ui.HitTest({120, 120});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, c.expected);
        // (20, 20) is covered by Under alone and (600, 600) by nothing, so these two answers must
        // hold in each case.
        EXPECT_EQ(screen.ui.HitTest({20, 20})->name, "Under");
        EXPECT_EQ(screen.ui.HitTest({600, 600}), nullptr);
    }
}

// What pointers hit is kept from frame to frame while nothing on the screen changes: every kind
// of change must show at the first hit test after it, also after frames that kept the hits.
TEST(Pointer, KeptHitsFollowEveryChangeOfTheScreen) {
    // One fresh world per case, so that a change cannot leak into the next. The members are built
    // in the order they stand: the screen first, then the objects made in its world. Target comes
    // after Under on the same canvas and so lies on top of it.
    struct Scene {
        Screen screen;
        SceneObject& holder = screen.world.CreateObject("Holder"); // not on the screen itself
        SceneObject& back = CreateUiObject(screen.world, "Back");
        Canvas& backCanvas = back.Add<Canvas>();
        SceneObject& behind = screen.Panel("Behind", 0, 0, 1280, 720, &back);
        SceneObject& under = screen.Panel("Under", 0, 0, 1280, 720);
        SceneObject& target = screen.Panel("Target", 0, 0, 100, 100);

        // The target's lower-left corner at the screen's centre; the canvas on a plain holder.
        explicit Scene(bool plainBranch) {
            // Puts Behind under the whole main canvas. It is hit only when that canvas offers
            // nothing at the point or when its own order is raised.
            backCanvas.order = -1;
            // Hangs the canvas below a plain object, so that moving or deactivating something
            // above the canvas can be tried too.
            screen.canvasObject.transform().SetParent(&holder.transform(), false);
            UiRect& rect = Screen::RectOf(target);
            // With both anchors at the middle of 1280 × 720 the target covers 640 to 740 by 360 to
            // 460, and the spot (660, 380) lies 20 units inside its corner.
            rect.SetAnchorMin({0.5f, 0.5f});
            rect.SetAnchorMax({0.5f, 0.5f});
            if (plainBranch) {
                SceneObject& plain =
                    screen.world.CreateObject("Plain", &screen.canvasObject.transform());
                screen.Panel("Hidden", -50, -50, 100, 100, &plain);
                // Hidden is switched off through its parent, so the first frames still hit Target.
                // The last case turns the parent on, and Hidden, on the later branch, must then
                // win.
                plain.SetActive(false);
            }
        }
    };
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas can capture nothing and reach all they change
        // through the Scene.
        void (*change)(Scene&);
        const char* expected;
        bool plainBranch = false;
    };
    const Case cases[] = {
        {"moved",
         [](Scene& s) {
             // The left edge goes from 640 to 940, right of the spot at 660.
             Screen::RectOf(s.target).SetAnchoredPosition({300, 0});
         },
         "Under"},
        {"anchored elsewhere",
         [](Scene& s) {
             Screen::RectOf(s.target).SetAnchorMin({0, 0});
             Screen::RectOf(s.target).SetAnchorMax({0, 0});
         },
         "Under"},
        {"turned",
         [](Scene& s) {
             // A half turn about the lower-left corner, which is the pivot, lays the target over
             // 540 to 640 by 260 to 360, away from the spot.
             s.target.transform().SetLocalAngles({0, 0, 180});
         },
         "Under"},
        {"scaled",
         [](Scene& s) {
             // A tenth of the size about the same corner leaves 640 to 650 by 360 to 370, short of
             // the spot.
             s.target.transform().SetLocalScale({0.1f, 0.1f, 1});
         },
         "Under"},
        {"screen resized",
         [](Scene& s) {
             // The centre becomes (400, 300), so the target covers 400 to 500 by 300 to 400. Under
             // has a fixed size from the lower-left corner and still reaches the spot.
             s.screen.world.application.screenWidth = 800;
             s.screen.world.application.screenHeight = 600;
         },
         "Under"},
        {"deactivated", [](Scene& s) { s.target.SetActive(false); }, "Under"},
        {"graphic switched off", [](Scene& s) { s.target.Get<Image>()->SetEnabled(false); },
         "Under"},
        {"graphic takes no pointer",
         [](Scene& s) { s.target.Get<Image>()->SetTakesPointer(false); }, "Under"},
        {"sibling order", [](Scene& s) { s.under.transform().SetSiblingIndex(5); }, "Under"},
        {"moved to a lower canvas",
         [](Scene& s) { s.target.transform().SetParent(&s.back.transform(), false); }, "Under"},
        {"canvas order", [](Scene& s) { s.backCanvas.order = 5; }, "Behind"},
        {"canvas switched off", [](Scene& s) { s.screen.canvas.SetEnabled(false); }, "Behind"},
        {"canvas holder moved",
         [](Scene& s) {
             s.holder.transform().SetPosition({2000, 0, 0});
         },
         "Behind"},
        {"canvas holder deactivated", [](Scene& s) { s.holder.SetActive(false); }, "Behind"},
        {"plain object on the screen activated",
         [](Scene& s) {
             // The child is looked up while it is inactive, so the search must find inactive
             // children too.
             s.screen.canvasObject.transform().FindChild("Plain")->object().SetActive(true);
         },
         "Hidden", true},
    };
    const Vector2 spot{660, 380};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(c.plainBranch);
        World& world = scene.screen.world;
        // Two frames without a change, each with hit tests, so that the second can work from kept
        // hits. Only then does the change show whether they are dropped.
        for (int frame = 0; frame < 2; ++frame) {
            world.Frame(1.0f / 60.0f);
            ASSERT_NE(scene.screen.ui.HitTest(spot), nullptr);
            EXPECT_EQ(scene.screen.ui.HitTest(spot)->name, "Target");
        }
        c.change(scene);
        world.Frame(1.0f / 60.0f);
        ASSERT_NE(scene.screen.ui.HitTest(spot), nullptr);
        EXPECT_EQ(scene.screen.ui.HitTest(spot)->name, c.expected);
    }
}

TEST(Pointer, EnterAndLeaveFollowThePointerAcrossHandlers) {
    Recorded screen;
    SceneObject& a = screen.Panel("A", 0, 0, 100, 100);
    screen.Record(a, "a");
    screen.Panel("Label", 10, 10, 50, 20, &a); // part of A: moving onto it stays inside A
    screen.Record(screen.Panel("B", 100, 0, 100, 100), "b");
    screen.ui.RefreshLayout();

    // No button is held, so these moves give no drags. (20, 15) lies on Label, whose nearest
    // handler is still A's, and so adds nothing. (150, 50) leaves A before it enters B.
    screen.Move(0, {50, 50});
    screen.Move(0, {20, 15});
    screen.Move(0, {150, 50});
    screen.Move(0, {500, 500});
    EXPECT_EQ(Names(screen.journal), (Strings{"a:enter", "a:exit", "b:enter", "b:exit"}));
    EXPECT_EQ(screen.journal[2].event.entered->name, "B");
}

TEST(Pointer, TwoPointersHoldTwoSticksAtOnce) {
    Recorded screen;
    screen.Record(screen.Panel("Left", 0, 0, 400, 400), "left");
    screen.Record(screen.Panel("Right", 800, 0, 400, 400), "right");
    screen.ui.RefreshLayout();

    // Each pointer keeps its own press: pointer 1 holds Left and pointer 0 holds Right, with their
    // moves interleaved.
    screen.Press(1, {100, 100});
    screen.Press(0, {900, 100});
    screen.Move(1, {120, 110});
    screen.Move(0, {950, 300});
    // Released on the spot of its last move, so there is no further drag. After up and click the
    // touch is gone, which gives Left its exit.
    screen.Release(1, {120, 110});
    screen.Move(0, {1000, 1000}); // still dragging the right stick, far outside it
    screen.Release(0, {1000, 1000});

    std::vector<std::string> left;
    std::vector<std::string> right;
    // Splits the journal by handler, so that each stick's order is checked without fixing how the
    // two mix. Each drag must also carry the object its own pointer pressed.
    for (const auto& entry : screen.journal) {
        (entry.what.starts_with("left") ? left : right).push_back(entry.what);
        if (entry.what.ends_with("drag")) {
            EXPECT_EQ(entry.event.pressed->name, entry.what.starts_with("left") ? "Left" : "Right");
        }
    }
    EXPECT_EQ(left, (Strings{"left:enter", "left:down", "left:drag", "left:up", "left:click",
                             "left:exit"}));
    EXPECT_EQ(right, (Strings{"right:enter", "right:down", "right:drag", "right:exit", "right:drag",
                              "right:up"}));
}

// Only enabled behaviours take pointers; the search goes on up to the parent.
TEST(Pointer, ADisabledHandlerPassesTheEventToItsParent) {
    Recorded screen;
    SceneObject& parent = screen.Box("Parent", 0, 0, 300, 300);
    screen.Record(parent, "parent");
    // The parent is a box without an image, so the child's image takes the hit for both.
    SceneObject& child = screen.Panel("Child", 0, 0, 100, 100, &parent);
    screen.Record(child, "child").SetEnabled(false);
    screen.ui.RefreshLayout();

    screen.Press(0, {50, 50});
    EXPECT_EQ(Names(screen.journal), (Strings{"parent:enter", "parent:down"}));
}

class Throwing : public Behaviour {
public:
    static void Describe(TypeBuilder<Throwing>& t) { t.Extends<Behaviour>(); }
    // Stands for a handler that fails in the middle of routing. The test expects the log to name
    // this class and this callback beside the message.
    void OnPointerDown(const PointerEvent&) override { throw EngineError("missing reference"); }
};

TEST(Pointer, AnErrorInAHandlerIsLoggedAndRoutingGoesOn) {
    Recorded screen;
    SceneObject& panel = screen.Panel("Panel", 0, 0, 100, 100);
    // Added before the recorder on the same object, so the recorder's down shows that an error in
    // one handler does not keep the event from the next. The up and click show that the press was
    // kept as well.
    panel.Add<Throwing>();
    screen.Record(panel, "panel");
    screen.ui.RefreshLayout();

    screen.Press(0, {50, 50});
    screen.Release(0, {50, 50});
    EXPECT_TRUE(screen.world.log.Contains("missing reference in Throwing.OnPointerDown"));
    EXPECT_EQ(Names(screen.journal),
              (Strings{"panel:enter", "panel:down", "panel:up", "panel:click"}));
}

// The frame takes the pointers from the input system: a touch and the mouse together.
TEST(Pointer, TheFrameRoutesTheInputSystemsPointers) {
    Recorded screen;
    // Needs no layout refresh by hand: the pointers wait in the input system until a frame, which
    // settles the layout before it routes them.
    InputSystem& screenInput = screen.world.AddSystem(std::make_unique<InputSystem>(screen.world));
    screen.Record(screen.Panel("Stick", 400, 200, 300, 300), "stick");
    screen.Record(screen.Panel("Menu", 0, 0, 100, 100), "menu");

    screenInput.QueueTouch(1, TouchStage::Down, {500, 300});
    screenInput.QueueMousePosition({50, 50});
    screen.world.Frame(1.0f / 60);
    screenInput.QueueTouch(1, TouchStage::Move, {530, 340});
    screenInput.QueueMouseButton(0, true);
    screen.world.Frame(1.0f / 60);
    screenInput.QueueTouch(1, TouchStage::Up, {530, 340});
    screenInput.QueueMouseButton(0, false);
    screen.world.Frame(1.0f / 60);
    // A frame without new input must add nothing to the journal: the touch is gone and the mouse
    // rests on Menu.
    screen.world.Frame(1.0f / 60);

    EXPECT_EQ(Names(screen.journal),
              (Strings{"stick:enter", "stick:down", "menu:enter", "stick:drag", "menu:down",
                       "stick:up", "stick:click", "stick:exit", "menu:up", "menu:click"}));
    EXPECT_EQ(screen.journal[3].event.delta, Vector2(30, 40));
}

// Moves its rectangle in OnFrame, after the frame has routed the pointers.
class Mover : public Behaviour {
public:
    static void Describe(TypeBuilder<Mover>& t) { t.Extends<Behaviour>(); }
    Vector2 to;
    // The cast holds only on an object made as a UI object. The position is set again on each
    // frame while the behaviour is enabled.
    void OnFrame() override { static_cast<UiRect&>(transform()).SetAnchoredPosition(to); }
};

// Pointers hit the places as the frame begins, changes made between frames included; the
// draw list shows the places after OnFrame.
TEST(Pointer, TheFrameHitsThePlacesBeforeOnFrameAndDrawsThoseAfter) {
    Recorded screen;
    InputSystem& screenInput = screen.world.AddSystem(std::make_unique<InputSystem>(screen.world));
    SceneObject& button = screen.Panel("Button", 0, 0, 100, 100);
    screen.Record(button, "button");
    Mover& mover = button.Add<Mover>();
    mover.to = {500, 0};

    screenInput.QueueMousePosition({50, 50});
    // The mouse at (50, 50) meets the button at 0 to 100, and only then does OnFrame move it to
    // 500. Hence the enter in the journal and the 500 in the draw list of the same frame.
    screen.world.Frame(1.0f / 60);
    EXPECT_EQ(Names(screen.journal), (Strings{"button:enter"}));
    ASSERT_EQ(screen.ui.drawList().size(), 1u);
    EXPECT_EQ(screen.ui.drawList()[0].screenRect.x, 500.0f);

    // Switched off first, or OnFrame would send the button back to 500. If the routing used the
    // places last drawn, the mouse would miss the button and the journal would gain an exit.
    mover.SetEnabled(false);
    Screen::RectOf(button).SetAnchoredPosition({0, 0});
    screen.world.Frame(1.0f / 60);
    EXPECT_EQ(Names(screen.journal), (Strings{"button:enter"})) << "still under the mouse";
    EXPECT_EQ(screen.ui.drawList()[0].screenRect.x, 0.0f);
}

} // namespace

// A handler that notes its OnBegin in the journal too.
class StartingRecorder : public PointerRecorder {
public:
    static void Describe(TypeBuilder<StartingRecorder>& t) { t.Extends<PointerRecorder>(); }

    // Writes to the journal itself, as the base's Note is private, with an empty event because no
    // pointer is involved. The label and journal must be set before the first frame.
    void OnBegin() override { journal->push_back({label + ":begin", {}}); }
};

// A button made this frame finds its label at its start; the pointer over it must not reach
// it before then.
TEST(Pointer, AHandlerHasBegunBeforeItsFirstPointerEvent) {
    Recorded screen;
    SceneObject& button = screen.Panel("Button", 0, 0, 100, 100);
    StartingRecorder& recorder = button.Add<StartingRecorder>();
    recorder.label = "button";
    recorder.journal = &screen.journal;
    // Queued rather than fed, so the event waits for the frame, which must run OnBegin on the new
    // recorder before it routes the pointer.
    screen.ui.QueuePointer({0, PointerStage::Move, {50, 50}});

    screen.world.Frame(1.0f / 60.0f);

    EXPECT_EQ(Names(screen.journal), (Strings{"button:begin", "button:enter"}));
}
