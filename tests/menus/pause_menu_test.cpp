/*
 * Checks pausing and resuming in a 3D test level, its 2D variant and the Arena scene. A test taps
 * a key or touches the on-screen button to pause, then reads the controller, clock, cameras,
 * cursor and visible pages, and usually resumes through the Resume button. Pausing slows the clock
 * to kPausedTimeScale instead of stopping frames, so the menu keeps taking input while game time
 * hardly moves. That scale belongs to the world and outlives a change of scene.
 */
#include "menu_world.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "menus/paused/menu_controller_paused.h"

#include <gtest/gtest.h>

using menus_test::MenuWorld;

namespace {

// The paths below are built from this one when the program starts, in the order written here, so
// it has to stay first.
const std::string kMenu = "PauseMenuSlot/PauseMenu";
const std::string kPausedPage = kMenu + "/PausedPage";
const std::string kOptionsPage = kMenu + "/OptionsPage";
const std::string kPauseButton = kMenu + "/PauseButtonCanvas";

MenuController_Paused& Controller(MenuWorld& level) {
    return level.Get<MenuController_Paused>(kMenu);
}

// Waits one second of game time, then notes that it is done.
class Waiter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Waiter>& t) { t.Extends<engine::Behaviour>(); }

    bool done = false;

    // The wait starts with the behaviour and not with the pause, so a test can let part of it pass
    // at normal speed.
    void OnBegin() override { StartRoutine(WaitASecond()); }

private:
    engine::Routine WaitASecond() {
        // Counts in scaled game time, which is what lets a pause stretch it.
        co_await engine::Wait{1.0f};
        done = true;
    }
};

TEST(PauseMenu, ThePauseButtonSwapsPlayerForPauseCameraAndResumeSwapsBack) {
    MenuWorld level("pause_level.scene.json");
    // Switched on before the first pause, so that resuming has a cursor lock to restore.
    Controller(level).useCursorLock = true;
    engine::SceneObject& player = level.Object("Player");
    const engine::Camera& pauseCamera = level.Get<engine::Camera>("PauseCamera");
    // The state before the pause is checked in full, so that each check after Escape shows a real
    // change.
    EXPECT_FALSE(pauseCamera.enabled());
    EXPECT_FALSE(level.Shown(kPausedPage));
    EXPECT_TRUE(level.Shown(kPauseButton));

    level.Tap(engine::Key::Escape);
    EXPECT_TRUE(Controller(level).isPaused);
    EXPECT_EQ(level.world().clock.timeScale(), MenuController_Paused::kPausedTimeScale);
    EXPECT_FALSE(player.active());
    EXPECT_TRUE(pauseCamera.enabled());
    EXPECT_EQ(level.world().application.cursorLock, engine::CursorLock::None);
    EXPECT_TRUE(level.world().application.cursorVisible);
    EXPECT_TRUE(level.Shown(kPausedPage));
    EXPECT_FALSE(level.Shown(kOptionsPage));
    EXPECT_FALSE(level.Shown(kPauseButton));

    // The game is already paused here, so P must leave it paused and not act as a toggle.
    level.Tap(engine::Key::P); // only pauses
    EXPECT_TRUE(Controller(level).isPaused);

    level.Click(kPausedPage + "/Resume");
    // The pages follow the controller a frame later, so this step is needed before they are read.
    level.Step();
    EXPECT_FALSE(Controller(level).isPaused);
    EXPECT_EQ(level.world().clock.timeScale(), 1.0f);
    EXPECT_TRUE(player.active());
    EXPECT_FALSE(pauseCamera.enabled());
    EXPECT_EQ(level.world().application.cursorLock, engine::CursorLock::Locked);
    EXPECT_FALSE(level.world().application.cursorVisible);
    EXPECT_FALSE(level.Shown(kPausedPage));
    EXPECT_TRUE(level.Shown(kPauseButton));
}

TEST(PauseMenu, PausingStretchesARoutinesWaitAndResumingRestoresIt) {
    MenuWorld level("pause_level.scene.json");
    Waiter& waiter = level.world().CreateObject("Waiter").Add<Waiter>();
    // Half of the one-second wait passes here, in 30 frames.
    level.StepSeconds(0.5f);
    level.Tap(engine::Key::Escape);

    // At normal speed these five seconds would finish the wait many times over. The clock must
    // stay below 0.6, little more than the 0.5 from before the pause.
    level.StepSeconds(5.0f);
    EXPECT_FALSE(waiter.done);
    EXPECT_LT(level.world().clock.gameTime(), 0.6f);

    level.Click(kPausedPage + "/Resume");
    // Brings game time to about 0.5 + 0.35 = 0.85 plus the few frames spent on tapping and
    // clicking, still short of one second. The next 0.2 s carries it past.
    level.StepSeconds(0.35f);
    EXPECT_FALSE(waiter.done);
    level.StepSeconds(0.2f);
    EXPECT_TRUE(waiter.done);
}

TEST(PauseMenu, The2DVariantLeavesThePlayerAndCamerasAlone) {
    MenuWorld level("pause_level_2d.scene.json");
    // The 2D scene leaves both references empty, so pausing and resuming must work without them
    // and, as checked at the end, without logging an error.
    EXPECT_EQ(Controller(level).playerFor3D.Get(), nullptr);
    EXPECT_EQ(Controller(level).pauseCamFor3D.Get(), nullptr);
    const engine::Camera& pauseCamera = level.Get<engine::Camera>("PauseCamera");

    level.Tap(engine::Key::Escape);
    EXPECT_EQ(level.world().clock.timeScale(), MenuController_Paused::kPausedTimeScale);
    EXPECT_TRUE(level.Object("Player").active());
    // The camera is on during the pause and still on after it, so neither step may switch it.
    EXPECT_TRUE(pauseCamera.enabled());
    EXPECT_TRUE(level.Shown(kPausedPage));

    level.Click(kPausedPage + "/Resume");
    EXPECT_TRUE(level.Object("Player").active());
    EXPECT_TRUE(pauseCamera.enabled());
    EXPECT_EQ(level.world().log.CountOf(engine::LogLevel::Error), 0);
}

TEST(PauseMenu, PausingAgainOpensOnTheFirstPage) {
    MenuWorld level("pause_level.scene.json");
    level.Tap(engine::Key::Escape);
    level.Click(kPausedPage + "/PauseOptions");
    level.Step();
    EXPECT_TRUE(level.Shown(kOptionsPage));
    EXPECT_FALSE(level.Shown(kPausedPage));

    // Resumes straight from the options page, leaving that as the last page open. The next pause
    // must still start on the first page.
    level.Object(kOptionsPage + "/OptionsBack").Call("UnPause");
    level.Step();
    EXPECT_FALSE(level.Shown(kOptionsPage));
    level.Tap(engine::Key::Escape);
    EXPECT_TRUE(level.Shown(kPausedPage));
    EXPECT_FALSE(level.Shown(kOptionsPage));
}

TEST(PauseMenu, APageNoCanvasHasIsRefusedAndThePausePageStays) {
    MenuWorld level("pause_level.scene.json");
    level.Tap(engine::Key::Escape);
    level.Object(kPausedPage + "/Resume").Call("LoadCanvas", std::string("Nowhere"));
    level.Step();
    // A page name that no canvas has counts as a warning here, and the page on show must stay.
    EXPECT_EQ(level.world().log.CountOf(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(level.Shown(kPausedPage));
}

TEST(PauseMenu, HoverLightsTheLabelAndPlaysTheSound) {
    MenuWorld level("pause_level.scene.json");
    level.Tap(engine::Key::Escape);
    const engine::Text& label = level.Get<engine::Text>(kPausedPage + "/Resume/Label");
    level.Hover(kPausedPage + "/Resume");
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_EQ(label.color, (engine::Color{1.0f, 0.86f, 0.32f, 1.0f}));
    EXPECT_TRUE(level.Get<engine::AudioSource>(kPausedPage + "/Resume").playing());
    level.MouseAway();
    EXPECT_EQ(label.fontSize, 26);
}

TEST(PauseMenu, TheMainMenuButtonKeepsTimeSlowedUntilTheMainMenuLoadsAScene) {
    MenuWorld level("pause_level.scene.json");
    level.Tap(engine::Key::Escape);
    level.Click(kPausedPage + "/MainMenu");
    // The rest of the test clicks objects of the main menu, so it stops here if that scene did not
    // load.
    ASSERT_EQ(level.world().scenes().front()->name(), "MainMenu");
    EXPECT_EQ(level.world().clock.timeScale(), MenuController_Paused::kPausedTimeScale);

    // Gives the new scene a frame to be drawn, since Click looks up its target in the draw list.
    level.Step();
    level.Click("TitlePage/SceneButtons/Arena");
    EXPECT_EQ(level.world().scenes().front()->name(), "Arena");
    // Normal speed comes back when the main menu loads a scene, not when the pause menu is left.
    EXPECT_EQ(level.world().clock.timeScale(), 1.0f);
}

TEST(PauseMenu, TheOnScreenButtonPausesOnTouch) {
    MenuWorld level("pause_level.scene.json");
    // Touch has already run a frame for the finger down and one for its lift, so the page can be
    // read without another step.
    level.Touch(kPauseButton + "/PauseButton");
    EXPECT_TRUE(Controller(level).isPaused);
    EXPECT_TRUE(level.Shown(kPausedPage));
}

TEST(PauseMenu, TheArenaPausesAsATwoDimensionalGame) {
    MenuWorld arena("Arena");
    // Two seconds are 120 frames at the test's fixed rate.
    arena.StepSeconds(2.0f); // past the loading window
    arena.Tap(engine::Key::P);
    EXPECT_TRUE(Controller(arena).isPaused);
    EXPECT_EQ(Controller(arena).menuType, MenuTypes::game2D);
    EXPECT_TRUE(arena.Shown(kPausedPage));
    arena.Click(kPausedPage + "/Resume");
    // Read right after the click: the time scale is restored within its frames, without the extra
    // step that the pages need.
    EXPECT_EQ(arena.world().clock.timeScale(), 1.0f);
    EXPECT_EQ(arena.world().log.CountOf(engine::LogLevel::Error), 0);
}

} // namespace
