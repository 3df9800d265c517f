// Level2 played through the game program with its demo input, checked on the dump, and its exit.
#include "level_world.h"
#include "tests/support/game_program.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using test_support::ObjectAt;

// The fixed seed lets both tests start from the same random sequence, so extraOptions is the one
// difference between their runs. The trace is dropped and the state at the end of the run
// returned.
nlohmann::json PlayLevel2(const std::string& extraOptions) {
    test_support::GameRun run;
    run.scene = "Level2";
    run.frames = 600;
    run.seed = 3;
    run.input = std::string(LEVEL_TEST_ASSETS) + "/input/level2_demo.json";
    run.extraOptions = extraOptions;
    return test_support::RunGame(GAME_EXECUTABLE, run).dump;
}

// Each comparison adds 1 or 0. The name must match in full, so "MeteoriteBurst" is not counted as
// a "Meteorite".
int CountNamed(const nlohmann::json& state, const std::string& name) {
    int count = 0;
    for (const nlohmann::json& object : state.at("objects")) {
        count += object.at("name") == name;
    }
    return count;
}

TEST(Level2, TheDemoHitsTargetsUnderTheShowerWithPostersOnTheWalls) {
    const nlohmann::json state = PlayLevel2("");
    for (const nlohmann::json& line : state.at("log")) {
        // Stricter than an error check: a single warning in the log fails the test too.
        EXPECT_EQ(line.at("level"), "info") << line.dump();
    }
    EXPECT_GE(state.at("prefs").at("ints").at("level2.hits").get<int>(), 1);
    EXPECT_GE(CountNamed(state, "Cube"), 4);
    EXPECT_GE(CountNamed(state, "Meteorite"), 3);
    EXPECT_GE(CountNamed(state, "MeteoriteBurst"), 1);
    const double posterX = ObjectAt(state, "Level/PosterSun").at("position")[0];
    // The expected x works out at 12.72, and the edit run below must reach the same value.
    EXPECT_NEAR(posterX, 13.0 - 0.25 - 0.03, 1e-3) << "pressed onto the east wall";
    const nlohmann::json& spinner = ObjectAt(state, "Level/BlockPlinth/Block");
    EXPECT_NE(spinner.at("angles"), nlohmann::json::array({0, 0, 0}));
}

TEST(Level2, EditingFromTheStartFreezesTheShowerButPressesThePosters) {
    const nlohmann::json state = PlayLevel2("--edit");
    // Time still at 0 after 600 frames shows that the clock stood still, so the posters below get
    // their place without any game time passing.
    EXPECT_EQ(state.at("time"), 0);
    EXPECT_EQ(CountNamed(state, "Meteorite"), 0);
    EXPECT_EQ(CountNamed(state, "Cube"), 0);
    const double posterX = ObjectAt(state, "Level/PosterSun").at("position")[0];
    EXPECT_NEAR(posterX, 13.0 - 0.25 - 0.03, 1e-3);
}

TEST(Level2, TheExitPadLeadsToTheMainMenu) {
    level_test::LevelWorld level(std::string(LEVEL_TEST_ASSETS) + "/scenes/Level2.scene.json");
    level.Step(5);
    // The first five frames let the level start before the player is put one unit above the pad;
    // the next five give the pad time to react and the new scene time to load.
    level.Find("Player").transform().SetPosition(level.Find("Exit").transform().position() +
                                                 engine::Vector3(0, 1, 0));
    level.Step(5);
    // Must hold before front() is read, and also shows that Level2 has been unloaded.
    ASSERT_EQ(level.world().scenes().size(), 1u);
    EXPECT_EQ(level.world().scenes().front()->name(), "MainMenu");
}

} // namespace
