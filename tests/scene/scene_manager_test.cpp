/*
 * Checks how the SceneManager loads and unloads scenes by name as frames pass. The fixture writes
 * a build list and three scene files, one broken on purpose, installs the engine and starts each
 * test with Menu loaded. Requested changes take effect in a later world.Frame, and failures show
 * up in the log and in the flags of the returned operation, not as exceptions.
 */
#include "scene_files.h"

#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"

namespace scene_test {
namespace {

using engine::LoadMode;

class Scenes : public SceneFiles {
protected:
    Scenes() {
        // Written before Install, so the build list is in place whenever the manager reads it.
        Write("scenes/build.json",
              R"({"scenes": ["Menu", "Arena", "Broken"], "default": "Arena"})");
        Write("scenes/Menu.scene.json", R"({"scene": "Menu", "objects": [{"name": "Title"}]})");
        Write("scenes/Arena.scene.json",
              R"({"scene": "Arena", "objects": [{"name": "Floor"}, {"name": "Sun"}]})");
        // The misspelt key nam is the fault; its place, /objects/0/nam, is what the log is
        // searched for later.
        Write("scenes/Broken.scene.json", R"({"scene": "Broken", "objects": [{"nam": "x"}]})");
        Install(root() / "prefs.json");
        manager().LoadFileNow(root() / "scenes/Menu.scene.json");
    }

    engine::SceneManager& manager() { return engine::SceneManager::Of(world); }

    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const auto& scene : world.scenes()) {
            names.push_back(scene->name());
        }
        return names;
    }
};

TEST_F(Scenes, ReadsTheBuildList) {
    EXPECT_EQ(manager().buildList().scenes.size(), 3u);
    EXPECT_EQ(manager().buildList().defaultScene, "Arena");
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Menu"}); // the start-up scene went
}

TEST_F(Scenes, ALoadReplacesTheScenesAtTheEndOfTheFrame) {
    manager().Load("Arena");
    // Asking for a load changes nothing yet: Title can still be found until the frame has run.
    EXPECT_NE(world.FindByName("Title"), nullptr);
    world.Frame(0.02f);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Arena"});
    EXPECT_EQ(world.activeScene().name(), "Arena");
    EXPECT_EQ(world.FindByName("Title"), nullptr);
    EXPECT_TRUE(world.FindByName("Sun")->isLive());
}

TEST_F(Scenes, AnAdditiveLoadKeepsTheLoadedScenesAndTheActiveOne) {
    manager().Load("Arena", LoadMode::Add);
    world.Frame(0.02f);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Menu", "Arena"}));
    EXPECT_EQ(world.activeScene().name(), "Menu");
    EXPECT_NE(world.FindByName("Title"), nullptr);
    EXPECT_NE(world.FindByName("Floor"), nullptr);
}

// The first frame brings the load part of the way without showing any of its objects, and the
// second finishes it. Only the end values 0 and 1 are compared exactly, which leaves the size of
// the step in between open.
TEST_F(Scenes, ABackgroundLoadIsDoneAFrameLaterWithProgress) {
    const auto load = manager().LoadInBackground("Arena", LoadMode::Add);
    EXPECT_FALSE(load->done);
    EXPECT_EQ(load->progress, 0.0f);
    world.Frame(0.02f);
    EXPECT_FALSE(load->done);
    EXPECT_GT(load->progress, 0.0f);
    EXPECT_LT(load->progress, 1.0f);
    EXPECT_EQ(world.FindByName("Floor"), nullptr);
    world.Frame(0.02f);
    EXPECT_TRUE(load->done);
    EXPECT_TRUE(load->succeeded);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_NE(world.FindByName("Floor"), nullptr);
}

TEST_F(Scenes, ABackgroundUnloadRemovesTheScene) {
    // Arena is added first so that a scene remains when Menu, the active one, goes; Arena must
    // then become the active scene.
    manager().Load("Arena", LoadMode::Add);
    world.Frame(0.02f);
    const auto unload = manager().UnloadInBackground("Menu");
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_TRUE(unload->done);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Arena"});
    EXPECT_EQ(world.activeScene().name(), "Arena");
}

TEST_F(Scenes, AnUnknownNameIsOneErrorAndChangesNothing) {
    manager().Load("Arenaa");
    const auto load = manager().LoadInBackground("Nowhere");
    const auto unload = manager().UnloadInBackground("Arena"); // not loaded
    world.Frame(0.02f);
    world.Frame(0.02f);
    // One error for each of the three calls. The second frame would reveal a failed request that
    // is tried and reported again.
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 3);
    EXPECT_TRUE(world.log.Contains("scene 'Arenaa' is not in the build list"));
    EXPECT_TRUE(load->done);
    EXPECT_FALSE(load->succeeded);
    EXPECT_FALSE(unload->succeeded);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Menu"});
}

// The same kind of fault makes LoadFileNow throw, but a queued load has no caller waiting, so it
// becomes one line in the log.
TEST_F(Scenes, ABrokenSceneFileIsAnErrorLineAndTheSceneStays) {
    manager().Load("Broken");
    world.Frame(0.02f);
    ASSERT_EQ(world.log.CountOf(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.log.Contains("Broken.scene.json: /objects/0/nam"));
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Menu"});
    EXPECT_NE(world.FindByName("Title"), nullptr);
}

TEST_F(Scenes, PreferencesAreSavedAtSceneLoads) {
    engine::Preferences::Of(world).WriteInt("coins", 12);
    manager().Load("Arena");
    world.Frame(0.02f);
    // A second world with its own Preferences can know the 12 only from the file, which proves
    // that the load wrote it to disk.
    engine::World later;
    engine::Preferences reread(later, root() / "prefs.json");
    EXPECT_EQ(reread.ReadInt("coins"), 12);
}

} // namespace
} // namespace scene_test
