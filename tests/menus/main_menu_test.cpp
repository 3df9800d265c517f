/*
 * Works the main menu scene the way a player would and checks the pages, button feedback, scene
 * loading and stored sound option. Each test starts its own MenuWorld, finds objects by path,
 * sends clicks, hovers or key taps, and reads the resulting components and log. A page change
 * shows one frame after the click that asked for it, so the tests step once more before they look
 * at pages. Failed requests must leave one log line and a menu that still works.
 */
#include "menu_world.h"

#include "engine/audio/audio_source.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/main/button_controller.h"
#include "menus/main/menu_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using menus_test::MenuWorld;

namespace {

// These are the object names of the pages. The controller's canvasIndex uses other names for them,
// such as "Title" for "TitlePage", so the tests check both.
const std::vector<std::string> kPages{"TitlePage", "OptionsPage", "CreditsPage"};
const engine::Color kRestingLabel{0.95f, 0.96f, 1.0f, 1.0f};
const engine::Color kLitLabel{1.0f, 0.86f, 0.32f, 1.0f};

std::string CurrentPage(MenuWorld& menu) {
    return menu.Get<MenuController>("GameManager").canvasIndex;
}

// Pages are returned in the order of kPages. Comparing the whole list with a single name therefore
// also proves that the other pages are hidden.
std::vector<std::string> ShownPages(MenuWorld& menu) {
    std::vector<std::string> shown;
    for (const std::string& page : kPages) {
        if (menu.Shown(page)) {
            shown.push_back(page);
        }
    }
    return shown;
}

// Counts log lines and not occurrences, so a line that holds the fragment twice adds one.
int LinesContaining(const engine::World& world, const std::string& fragment) {
    int count = 0;
    for (const engine::LogLine& line : world.log.lines()) {
        count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST(MainMenu, OpensOnTheTitlePageAlone) {
    MenuWorld menu("MainMenu");
    EXPECT_EQ(CurrentPage(menu), "Title");
    EXPECT_EQ(ShownPages(menu), std::vector<std::string>{"TitlePage"});
    EXPECT_EQ(menu.world().log.CountOf(engine::LogLevel::Error), 0);
}

TEST(MainMenu, PageButtonsSwitchThePageShownFromTheNextFrame) {
    struct Case {
        std::vector<std::string> clicks;
        std::string page;
        std::string shown;
    };
    const std::vector<Case> cases{
        {{"TitlePage/Options"}, "Options", "OptionsPage"},
        {{"TitlePage/Credits"}, "Credits", "CreditsPage"},
        {{"TitlePage/Options", "OptionsPage/OptionsBack"}, "Title", "TitlePage"},
        {{"TitlePage/Credits", "CreditsPage/CreditsBack", "TitlePage/Options"},
         "Options",
         "OptionsPage"},
    };
    for (const Case& test : cases) {
        // A new world for each case keeps the page reached by one case from leaking into the next.
        MenuWorld menu("MainMenu");
        for (const std::string& button : test.clicks) {
            menu.Click(button);
            // Without this frame the following click could fail, since a button can be clicked
            // only once it has been drawn, and its page is not shown before then.
            menu.Step();
        }
        EXPECT_EQ(CurrentPage(menu), test.page) << test.clicks.back();
        EXPECT_EQ(ShownPages(menu), std::vector<std::string>{test.shown}) << test.clicks.back();
    }
}

TEST(MainMenu, APageNoCanvasHasIsRefusedWithOneLineAndTheMenuStaysUsable) {
    MenuWorld menu("MainMenu");
    // The method is called by name on the button's object, which allows a page name that no canvas
    // has.
    menu.Object("TitlePage/Options").Call("LoadCanvas", std::string("Nowhere"));
    menu.Step();
    EXPECT_EQ(LinesContaining(menu.world(), "Nowhere"), 1);
    EXPECT_EQ(ShownPages(menu), std::vector<std::string>{"TitlePage"});

    menu.Click("TitlePage/Options");
    menu.Step();
    EXPECT_EQ(ShownPages(menu), std::vector<std::string>{"OptionsPage"});
}

TEST(MainMenu, HoverLightsTheLabelAndSoundsPressSoundsAndLeavingRestores) {
    MenuWorld menu("MainMenu");
    const engine::Text& label = menu.Get<engine::Text>("TitlePage/Options/Label");
    const engine::AudioSource& sound = menu.Get<engine::AudioSource>("TitlePage/Options");
    // The resting values are checked first, so the change to 30 and back to 26 is known to come
    // from the hover.
    EXPECT_EQ(label.fontSize, 26);
    EXPECT_EQ(label.color, kRestingLabel);

    menu.Hover("TitlePage/Options");
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_EQ(label.color, kLitLabel);
    // ASSERT ends the test here when no clip is set, before the next line reads the clip's name.
    ASSERT_NE(sound.clip.Get(), nullptr);
    EXPECT_EQ(sound.clip->name, "sounds/MenuHover");
    EXPECT_TRUE(sound.playing());

    menu.MouseAway();
    EXPECT_EQ(label.fontSize, 26);
    EXPECT_EQ(label.color, kRestingLabel);

    // Click hovers before it presses, so the hover sound is set first and the press has to replace
    // it with the click sound.
    menu.Click("TitlePage/Quit");
    EXPECT_EQ(menu.Get<engine::AudioSource>("TitlePage/Quit").clip->name, "sounds/MenuClick");
}

TEST(MainMenu, WithoutSizeAndColourChangesHoverOnlyPlaysItsSound) {
    MenuWorld menu("MainMenu");
    auto& button = menu.Get<ButtonController>("TitlePage/Options");
    // Both flags are cleared before the mouse arrives. Hovering must then leave size and colour at
    // rest and still play the sound.
    button.modifyFontSize = false;
    button.modifyFontColor = false;
    const engine::Text& label = menu.Get<engine::Text>("TitlePage/Options/Label");

    menu.Hover("TitlePage/Options");
    EXPECT_EQ(label.fontSize, 26);
    EXPECT_EQ(label.color, kRestingLabel);
    EXPECT_TRUE(menu.Get<engine::AudioSource>("TitlePage/Options").playing());
}

TEST(MainMenu, SceneButtonsComeFromTheListAndLoadAtNormalSpeed) {
    MenuWorld menu("MainMenu");
    std::vector<std::string> labels;
    for (const engine::Transform* child :
         menu.Object("TitlePage/SceneButtons").transform().children()) {
        // Joining object name and label text checks both at once, along with the order of the
        // children. They can differ, as in "Level1=Level 1".
        labels.push_back(child->object().name + "=" +
                         child->object().GetInChildren<engine::Text>()->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Arena=Arena", "Playground=Playground",
                                                "Level1=Level 1", "Level2=Level 2",
                                                "TriggerBoxes=Trigger boxes", "Bear=Bear"}));

    menu.world().clock.SetTimeScale(0.0001f); // as when left from a pause menu
    menu.Click("TitlePage/SceneButtons/Arena");
    // The scene has changed by the time Click returns, so no further step is needed, unlike for a
    // page change.
    EXPECT_EQ(menu.world().scenes().front()->name(), "Arena");
    EXPECT_EQ(menu.world().clock.timeScale(), 1.0f);
}

TEST(MainMenu, ASceneNotInTheBuildLogsOneLineAndTheMenuStaysUsable) {
    MenuWorld menu("MainMenu");
    // A scene button whose scene the build does not have.
    menu.Get<engine::Button>("TitlePage/SceneButtons/Level1").onClick.bindings.at(0).argument =
        std::string("NotBuilt");
    // Guards the test itself: were this name in the build list, the click would load a scene and
    // the checks below would mean nothing.
    ASSERT_FALSE(engine::SceneManager::Of(menu.world()).buildList().Contains("NotBuilt"));
    menu.Click("TitlePage/SceneButtons/Level1");
    menu.Step();
    // The quotes are part of the fragment, so the line has to name the scene exactly.
    EXPECT_EQ(LinesContaining(menu.world(), "'NotBuilt'"), 1);
    EXPECT_EQ(menu.world().log.CountOf(engine::LogLevel::Error), 1);
    EXPECT_EQ(menu.world().scenes().front()->name(), "MainMenu");

    menu.Click("TitlePage/Credits");
    menu.Step();
    EXPECT_EQ(ShownPages(menu), std::vector<std::string>{"CreditsPage"});
}

TEST(MainMenu, ArrowsMoveTheSelectionWithHoverFeedbackAndReturnPresses) {
    MenuWorld menu("MainMenu");
    const engine::Text& options = menu.Get<engine::Text>("TitlePage/Options/Label");
    const engine::Text& credits = menu.Get<engine::Text>("TitlePage/Credits/Label");

    menu.Tap(engine::Key::ArrowUp); // from nothing to the last button: Quit
    // Left steps from Quit to Credits, and the next one from Credits to Options. Each step must
    // light the new label and return the one left behind to 26.
    menu.Tap(engine::Key::ArrowLeft);
    EXPECT_EQ(credits.fontSize, 30);
    menu.Tap(engine::Key::ArrowLeft);
    EXPECT_EQ(credits.fontSize, 26);
    EXPECT_EQ(options.fontSize, 30);

    menu.Tap(engine::Key::Return);
    // Return only asks for the page. It is shown a frame later, and the selection on the old page
    // is dropped with it.
    menu.Step();
    EXPECT_EQ(ShownPages(menu), std::vector<std::string>{"OptionsPage"});
    EXPECT_EQ(options.fontSize, 26); // the hidden page's selection is let go
}

TEST(MainMenu, QuitAsksTheProgramToEnd) {
    MenuWorld menu("MainMenu");
    menu.Click("TitlePage/Quit");
    // Quitting is a request noted in the world's application, so the test can carry on and read
    // it.
    EXPECT_TRUE(menu.world().application.quitRequested());
}

TEST(MainMenu, TheSoundOptionStepsThroughItsVolumesAndKeepsThem) {
    MenuWorld menu("MainMenu");
    menu.Click("TitlePage/Options");
    menu.Step();
    const engine::Text& label = menu.Get<engine::Text>("OptionsPage/MenuSounds/Label");
    EXPECT_EQ(label.text, "Menu sounds: 100%");
    menu.Click("OptionsPage/MenuSounds");
    EXPECT_EQ(label.text, "Menu sounds: 50%");
    // The source belongs to the title page, which is hidden at this point. The new volume must
    // reach sounds outside the options page as well.
    EXPECT_EQ(menu.Get<engine::AudioSource>("TitlePage/Quit").volume, 0.5f);
    // Two clicks lead from 50% back to 100%, so the option has three settings and wraps round. The
    // one in between is passed without being checked.
    menu.Click("OptionsPage/MenuSounds");
    menu.Click("OptionsPage/MenuSounds");
    EXPECT_EQ(label.text, "Menu sounds: 100%");
    // Moves off the starting 100% again, so that the stored 0.5 cannot be mistaken for an
    // untouched default.
    menu.Click("OptionsPage/MenuSounds");
    EXPECT_EQ(menu.world().GetSystem<engine::Preferences>()->ReadFloat("menuSoundVolume"), 0.5f);
}

} // namespace
