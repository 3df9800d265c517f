// A stage outside the data model is refused at the start of the battle with one error line.
#include "game_run.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace arena_test;

namespace {

TEST(Stage, LayoutWithoutThreeSpawnPointsATeamOrAGrassPointSpawnsNothing) {
    const struct {
        const char* what;
        const char* field;
        nlohmann::json value;
    } cases[] = {
        {"two spawn points of ours",
         "OurTeamPositions",
         {{{"object", "our0"}}, {{"object", "our1"}}}},
        {"four enemy spawn points",
         "EnemyTeamPositions",
         {{{"object", "enemy0"}},
          {{"object", "enemy1"}},
          {{"object", "enemy2"}},
          {{"object", "our0"}}}},
        {"no grass point", "GrassPositions", nlohmann::json::array()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(DataFile("duel.scene.json")));
        for (nlohmann::json& object : scene.at("objects")) {
            if (object.at("name") == "Stage") {
                object.at("components").at(0)[c.field] = c.value;
            }
        }
        const GameResult result = RunGame(
            {.scene = TempJson(scene, "stage"), .frames = 100, .input = {}, .traceEvery = 0});
        const std::vector<std::string> errors = LogLines(result.dump, "error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().find("Arena stage refused, no units spawned: "),
                  std::string::npos);
        EXPECT_NE(errors.front().find(c.field), std::string::npos) << errors.front();
        EXPECT_TRUE(UnitsOf(result.dump).empty());
        EXPECT_TRUE(FieldsOf(ObjectAt(result.dump, "SceneController"), "SceneController")
                        .at("_unitItemInstances")
                        .empty());
        EXPECT_TRUE(ObjectsUnder(result.dump, "UI/Canvas/WindowOverlay/GameOverlayWindow").empty());
    }
}

} // namespace
