/*
 * Runs a scene holding just a camera through the real window loop and checks what the loop does
 * with resizing, quitting, timing, screenshots and keys. Each test sets hooks and a frame limit on
 * the options, lets RunWindowed run to its end, then compares what the hooks noted with the state
 * left in the world. In beforeFrame the clock still counts the frames already done, so a count of
 * 1 there means frame 2 is about to run, while afterFrame sees the number of the frame just
 * finished. Keys enter either as SDL events, which pass through the window, or straight into the
 * game's input. The hooks write to locals by reference, so those must outlive the run.
 */
#include "window_fixture.h"

#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"

#include <GLES3/gl3.h>

#include <array>
#include <vector>

namespace platform_test {
namespace {

using WindowLoop = WindowTest;

// A pixel of the overlay's log window title bar, counted from the bottom left.
constexpr struct {
    int x;
    // 702, that is 18 below the top of a frame 720 high. Picture::At and glReadPixels both count y
    // from the bottom, so one pair serves the screenshot and the live frame.
    int y;
} kLogTitle{600, 720 - 18};

// The zeroed event leaves the key's sym and window id at 0, so the tests rely on the loop going by
// scancode. A nonzero repeat marks the event as sent by a key being held rather than newly
// pressed.
SDL_Event KeyDown(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

TEST_F(WindowLoop, ScreenSizeFollowsTheWindow) {
    LoadScene("[" + CameraObject() + "]");
    engine::WindowOptions options = Options();
    options.frameLimit = 6;
    options.beforeFrame = [](engine::World& running, double) {
        // Two frames are done here, so the resize comes before frame 3 and leaves frames 3 to 6
        // for the new size to reach the application.
        if (running.clock.frameCount() == 2) {
            SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 360);
        }
    };
    int widthAtStart = 0;
    // The starting width has to be noted during the run, since the world keeps just the latest
    // size once RunWindowed returns.
    options.afterFrame = [&](engine::World& running) {
        if (running.clock.frameCount() == 1) {
            widthAtStart = running.application.screenWidth;
        }
    };
    engine::RunWindowed(world, options);
    EXPECT_EQ(widthAtStart, 1280);
    EXPECT_EQ(world.application.screenWidth, 640);
    EXPECT_EQ(world.application.screenHeight, 360);
    EXPECT_EQ(world.clock.frameCount(), 6);
}

TEST_F(WindowLoop, StopsWhenTheGameQuits) {
    LoadScene("[" + CameraObject() + "]");
    engine::WindowOptions options = Options();
    // A backstop far above the expected 4, so a loop that ignored Quit would still end and fail
    // the count instead of hanging.
    options.frameLimit = 100;
    options.afterFrame = [](engine::World& running) {
        if (running.clock.frameCount() == 4) {
            running.application.Quit();
        }
    };
    engine::RunWindowed(world, options);
    EXPECT_EQ(world.clock.frameCount(), 4);
}

TEST_F(WindowLoop, RealClockHonoursTheTargetFrameRate) {
    LoadScene("[" + CameraObject() + "]");
    // A rate of 20 means 0.05 s a frame. Eleven frames have ten gaps, 0.5 s together, and the 2
    // percent of slack lowers the bound to 0.49 s. With no upper bound, a slow machine can't fail
    // the test.
    world.clock.SetTargetFrameRate(20);
    engine::WindowOptions options = Options();
    options.frameLimit = 11;
    engine::RunWindowed(world, options);
    // Ten waits of a twentieth of a second at least; real time, not a fixed step.
    EXPECT_GE(world.clock.realTime(), 0.5f * 0.98f);
}

TEST_F(WindowLoop, ScreenshotIsOfTheAskedFrameAndTheRunGoesOn) {
    LoadScene("[" + CameraObject() + "]");
    engine::WindowOptions options = Options();
    options.frameLimit = 8;
    options.screenshotFile = files.root() / "shot.png";
    options.screenshotFrame = 5;
    int shotAfterFrame = 0;
    options.afterFrame = [&](engine::World& running) {
        // Catches the first frame after which the file exists. The test folder is emptied when it
        // is made, so no older picture can be taken for this one, and the expected 5 also requires
        // the file to be written before that frame's afterFrame.
        if (shotAfterFrame == 0 && std::filesystem::exists(options.screenshotFile)) {
            shotAfterFrame = running.clock.frameCount();
        }
    };
    engine::RunWindowed(world, options);
    EXPECT_EQ(shotAfterFrame, 5);
    EXPECT_EQ(world.clock.frameCount(), 8);
    EXPECT_EQ(ReadPicture(options.screenshotFile).width, 1280);
}

TEST_F(WindowLoop, UnwritableScreenshotIsAnError) {
    LoadScene("[" + CameraObject() + "]");
    engine::WindowOptions options = Options();
    options.frameLimit = 3;
    // The parent folder is never created, so writing must fail. The shot is due on frame 1 of 3,
    // which puts the failure in the middle of the run, and it has to come out of RunWindowed as an
    // exception.
    options.screenshotFile = files.root() / "no-such-folder" / "shot.png";
    options.screenshotFrame = 1;
    EXPECT_THROW(engine::RunWindowed(world, options), engine::PlatformError);
}

TEST_F(WindowLoop, KeyEventsOfTheWindowReachTheGame) {
    LoadScene("[" + CameraObject() + "]");
    engine::WindowOptions options = Options();
    options.frameLimit = 4;
    bool sawKey = false;
    options.beforeFrame = [](engine::World& running, double) {
        if (running.clock.frameCount() == 1) {
            SDL_Event event = KeyDown(SDL_SCANCODE_SPACE);
            // SDL copies the event into its queue, so a local one will do.
            SDL_PushEvent(&event);
        }
    };
    options.afterFrame = [&](engine::World& running) {
        // KeyPressed holds for the frame of the press alone, so the result is gathered over the
        // frames; asking after the run would miss it.
        sawKey = sawKey || engine::InputSystem::Of(running).KeyPressed(engine::Key::Space);
    };
    engine::RunWindowed(world, options);
    EXPECT_TRUE(sawKey);
}

TEST_F(WindowLoop, DebugOverlayOpensWithItsKeyWhichTheGameNeverSees) {
    LoadScene("[" + CameraObject() + "]");
    engine::WindowOptions options = Options();
    options.frameLimit = 4;
    options.screenshotFile = files.root() / "overlay.png";
    // The toggle is pushed before frame 2, which leaves the overlay until frame 4 to open and be
    // drawn.
    options.screenshotFrame = 4;
    bool gameSawToggle = false;
    options.beforeFrame = [](engine::World& running, double) {
        if (running.clock.frameCount() == 1) {
            SDL_Event toggle = KeyDown(SDL_SCANCODE_F9);
            SDL_PushEvent(&toggle);
        }
    };
    options.afterFrame = [&](engine::World& running) {
        gameSawToggle =
            gameSawToggle || engine::InputSystem::Of(running).KeyPressed(engine::Key::F9);
    };
    engine::RunWindowed(world, options);
    EXPECT_FALSE(gameSawToggle);
    // The log window, created last, has the focus and the overlay's blue title bar.
    const Pixel title = ReadPicture(options.screenshotFile).At(kLogTitle.x, kLogTitle.y);
    // The background is black, with red and blue both 0, so a blue lead of more than 30 can't come
    // from an empty screen.
    EXPECT_GT(title.b, title.r + 30);
}

TEST_F(WindowLoop, DebugOverlayIsHiddenByDefault) {
    LoadScene("[" + CameraObject() + "]");
    // The same pixel as in the test above, here within 4 of black in each channel.
    EXPECT_TRUE(Near(Shoot().At(kLogTitle.x, kLogTitle.y), {0, 0, 0}));
}

// Input scripts press keys in the game's input only; the overlay follows its key there too,
// once per press, so a scripted run can show it and hide it again.
TEST_F(WindowLoop, DebugOverlayFollowsItsKeyFromTheGamesInput) {
    LoadScene("[" + CameraObject() + "]");
    engine::WindowOptions options = Options();
    options.frameLimit = 6;
    options.beforeFrame = [](engine::World& running, double) {
        if (running.clock.frameCount() == 1 || running.clock.frameCount() == 4) {
            engine::InputSystem::Of(running).QueueKey(engine::Key::F9, true);
        }
        // The release lets the second press count as a new one. Presses come in frames 2 and 5,
        // releases in 3 and 6, so the overlay shows from 2 to 4 and a release must not switch it.
        if (running.clock.frameCount() == 2 || running.clock.frameCount() == 5) {
            engine::InputSystem::Of(running).QueueKey(engine::Key::F9, false);
        }
    };
    std::vector<bool> shown;
    options.afterFrame = [&](engine::World&) {
        // The log window's title bar, read from the frame just drawn.
        std::array<unsigned char, 4> pixel{};
        // Needs the window's GL context to be current and the frame still readable while
        // afterFrame runs.
        glReadPixels(kLogTitle.x, kLogTitle.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        shown.push_back(pixel[2] > pixel[0] + 30);
    };
    engine::RunWindowed(world, options);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, false, false}));
}

// Taking the event by value lets callers pass the result of KeyDown directly, though SDL wants a
// pointer.
void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

// F10 pressed for frames 2 and 5 (a held key's repeat for 3 changes nothing): editing from 2 to
// 4, game time standing still meanwhile, with the gizmos drawn. Events pushed after a frame are
// the next frame's.
TEST_F(WindowLoop, EditKeySwitchesEditingAndHeldRepeatsChangeNothing) {
    LoadScene("[" + CameraObject() + "]");
    engine::WindowOptions options = Options();
    options.frameLimit = 6;
    // A quarter is exact in binary, so the game times can be compared for equality. They go 0.25,
    // stay there through frames 2 to 4, then reach 0.5 and 0.75.
    options.fixedFrameSeconds = 0.25;
    std::vector<bool> editing;
    std::vector<bool> gizmos;
    std::vector<float> times;
    bool gameSawKey = false;
    options.afterFrame = [&](engine::World& running) {
        editing.push_back(running.editing);
        gizmos.push_back(running.GetSystem<engine::RenderSystem>()->gizmosEnabled);
        times.push_back(running.clock.gameTime());
        gameSawKey = gameSawKey || engine::InputSystem::Of(running).KeyPressed(engine::Key::F10);
        const int frame = running.clock.frameCount();
        if (frame == 1 || frame == 4) {
            Push(KeyDown(SDL_SCANCODE_F10));
        }
        if (frame == 2) {
            // Taken as a press, this would end the editing in frame 3 and the list would differ
            // from its third entry on.
            Push(KeyDown(SDL_SCANCODE_F10, KMOD_NONE, 1));
        }
    };
    engine::RunWindowed(world, options);
    EXPECT_EQ(editing, (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(gizmos, editing);
    EXPECT_EQ(times, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.75f}));
    EXPECT_FALSE(gameSawKey);
}

// Ctrl+S saves once a press and is the window's, not the game's; S alone is the game's.
TEST_F(WindowLoop, ControlSSavesTheSceneAndPlainSReachesTheGame) {
    LoadScene("[" + CameraObject() + "]");
    engine::WindowOptions options = Options();
    options.frameLimit = 5;
    int saves = 0;
    // Stands in for real saving and just counts the calls.
    options.saveScene = [&](engine::World&) { ++saves; };
    std::vector<bool> gameSawS;
    options.afterFrame = [&](engine::World& running) {
        gameSawS.push_back(engine::InputSystem::Of(running).KeyPressed(engine::Key::S));
        const int frame = running.clock.frameCount();
        if (frame == 1) {
            Push(KeyDown(SDL_SCANCODE_S, KMOD_LCTRL));
            // Queued behind the first press for the same frame, but as a repeat, so it must not
            // raise the count to 2.
            Push(KeyDown(SDL_SCANCODE_S, KMOD_LCTRL, 1));
        }
        if (frame == 3) {
            Push(KeyDown(SDL_SCANCODE_S));
        }
    };
    engine::RunWindowed(world, options);
    EXPECT_EQ(saves, 1);
    // Entry 2 is false because Ctrl+S was kept from the game; entry 4 is the plain S pushed after
    // frame 3.
    EXPECT_EQ(gameSawS, (std::vector<bool>{false, false, false, true, false}));
}

} // namespace
} // namespace platform_test
