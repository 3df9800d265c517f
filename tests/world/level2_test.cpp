// Level2 played through the game program with its demo input, checked on the dump, and its exit.
#include "level_world.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

nlohmann::json PlayLevel2(const std::string& extra) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("level2_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path dump = folder / "dump.json";
    const std::string command = std::string("'") + GAME_EXECUTABLE +
                                "' run --headless --scene Level2 --frames 600 --input '" +
                                WORLD_ASSETS + "/input/level2_demo.json' --dump '" + dump.string() +
                                "' --prefs '" + (folder / "prefs.json").string() + "' --seed 3 " +
                                extra + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
    std::filesystem::remove_all(folder);
    return state;
}

const nlohmann::json& ObjectAt(const nlohmann::json& state, const std::string& path) {
    for (const nlohmann::json& object : state.at("objects")) {
        if (object.at("path") == path) {
            return object;
        }
    }
    throw std::runtime_error("no object at " + path);
}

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
        EXPECT_EQ(line.at("level"), "info") << line.dump();
    }
    EXPECT_GE(state.at("prefs").at("ints").at("level2.hits").get<int>(), 1);
    EXPECT_GE(CountNamed(state, "Cube"), 4);
    EXPECT_GE(CountNamed(state, "Meteorite"), 3);
    EXPECT_GE(CountNamed(state, "MeteoriteBurst"), 1);
    const double posterX = ObjectAt(state, "Level/PosterSun").at("position")[0];
    EXPECT_NEAR(posterX, 13.0 - 0.25 - 0.03, 1e-3) << "pressed onto the east wall";
    const nlohmann::json& spinner = ObjectAt(state, "Level/BlockPlinth/Block");
    EXPECT_NE(spinner.at("angles"), nlohmann::json::array({0, 0, 0}));
}

TEST(Level2, EditingFromTheStartFreezesTheShowerButPressesThePosters) {
    const nlohmann::json state = PlayLevel2("--edit");
    EXPECT_EQ(state.at("time"), 0);
    EXPECT_EQ(CountNamed(state, "Meteorite"), 0);
    EXPECT_EQ(CountNamed(state, "Cube"), 0);
    const double posterX = ObjectAt(state, "Level/PosterSun").at("position")[0];
    EXPECT_NEAR(posterX, 13.0 - 0.25 - 0.03, 1e-3);
}

TEST(Level2, TheExitPadLeadsToTheMainMenu) {
    world_test::LevelWorld level(std::string(WORLD_ASSETS) + "/scenes/Level2.scene.json");
    level.Step(5);
    level.Find("Player").transform().SetPosition(level.Find("Exit").transform().position() +
                                                 engine::Vector3(0, 1, 0));
    level.Step(5);
    ASSERT_EQ(level.world().scenes().size(), 1u);
    EXPECT_EQ(level.world().scenes().front()->name(), "MainMenu");
}

} // namespace
