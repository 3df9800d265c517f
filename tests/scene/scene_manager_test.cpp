#include "scene_files.h"

#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"

namespace scene_test {
namespace {

using engine::LoadMode;

class Scenes : public SceneFiles {
protected:
    Scenes() {
        Write("scenes/build.json",
              R"({"scenes": ["Menu", "Arena", "Broken"], "default": "Arena"})");
        Write("scenes/Menu.scene.json", R"({"scene": "Menu", "objects": [{"name": "Title"}]})");
        Write("scenes/Arena.scene.json",
              R"({"scene": "Arena", "objects": [{"name": "Floor"}, {"name": "Sun"}]})");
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
    manager().LoadScene("Arena");
    EXPECT_NE(world.Find("Title"), nullptr);
    world.Frame(0.02f);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Arena"});
    EXPECT_EQ(world.activeScene().name(), "Arena");
    EXPECT_EQ(world.Find("Title"), nullptr);
    EXPECT_TRUE(world.Find("Sun")->isLive());
}

TEST_F(Scenes, AnAdditiveLoadKeepsTheLoadedScenesAndTheActiveOne) {
    manager().LoadScene("Arena", LoadMode::Additive);
    world.Frame(0.02f);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Menu", "Arena"}));
    EXPECT_EQ(world.activeScene().name(), "Menu");
    EXPECT_NE(world.Find("Title"), nullptr);
    EXPECT_NE(world.Find("Floor"), nullptr);
}

TEST_F(Scenes, ABackgroundLoadIsDoneAFrameLaterWithProgress) {
    const auto load = manager().LoadSceneAsync("Arena", LoadMode::Additive);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(load->progress, 0.0f);
    world.Frame(0.02f);
    EXPECT_FALSE(load->isDone);
    EXPECT_GT(load->progress, 0.0f);
    EXPECT_LT(load->progress, 1.0f);
    EXPECT_EQ(world.Find("Floor"), nullptr);
    world.Frame(0.02f);
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->succeeded);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_NE(world.Find("Floor"), nullptr);
}

TEST_F(Scenes, ABackgroundUnloadRemovesTheScene) {
    manager().LoadScene("Arena", LoadMode::Additive);
    world.Frame(0.02f);
    const auto unload = manager().UnloadSceneAsync("Menu");
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Arena"});
    EXPECT_EQ(world.activeScene().name(), "Arena");
}

TEST_F(Scenes, AnUnknownNameIsOneErrorAndChangesNothing) {
    manager().LoadScene("Arenaa");
    const auto load = manager().LoadSceneAsync("Nowhere");
    const auto unload = manager().UnloadSceneAsync("Arena"); // not loaded
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 3);
    EXPECT_TRUE(world.log.Contains("scene 'Arenaa' is not in the build list"));
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->succeeded);
    EXPECT_FALSE(unload->succeeded);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Menu"});
}

TEST_F(Scenes, ABrokenSceneFileIsAnErrorLineAndTheSceneStays) {
    manager().LoadScene("Broken");
    world.Frame(0.02f);
    ASSERT_EQ(world.log.CountOf(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.log.Contains("Broken.scene.json: /objects/0/nam"));
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Menu"});
    EXPECT_NE(world.Find("Title"), nullptr);
}

TEST_F(Scenes, PreferencesAreSavedAtSceneLoads) {
    engine::PreferenceStore::Of(world).SetInt("coins", 12);
    manager().LoadScene("Arena");
    world.Frame(0.02f);
    engine::World later;
    engine::PreferenceStore reread(later, root() / "prefs.json");
    EXPECT_EQ(reread.GetInt("coins"), 12);
}

} // namespace
} // namespace scene_test
