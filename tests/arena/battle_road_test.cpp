#include "game_run.h"

#include <gtest/gtest.h>

#include <set>

using arena_test::FieldsOf;
using arena_test::ObjectAt;
using arena_test::ObjectsUnder;
using arena_test::RunGame;

namespace {

const char* const kWindows = "UI/Canvas/WindowOverlay/";

std::string PercentageAt(int frames) {
    const nlohmann::json dump = RunGame("Arena", frames);
    const nlohmann::json& percent =
        ObjectAt(dump, std::string(kWindows) + "LoadingWindow/ProgressPanel/Percentage");
    return FieldsOf(percent, "Text").at("text");
}

TEST(BattleRoad, LoadingWindowStepsThroughItsProgressTexts) {
    // At 60 frames a second: frame n ends at n/60 seconds of game time.
    const std::pair<int, const char*> steps[] = {{1, "0%"},   {29, "0%"},  {31, "30%"},
                                                 {43, "40%"}, {55, "80%"}, {67, "100%"}};
    for (const auto& [frames, text] : steps) {
        EXPECT_EQ(PercentageAt(frames), text) << "after " << frames << " frames";
    }
}

TEST(BattleRoad, OnlyTheLoadingWindowExistsAtTheStart) {
    const nlohmann::json dump = RunGame("Arena", 1);
    std::set<std::string> windows;
    for (const nlohmann::json* object : ObjectsUnder(dump, kWindows)) {
        const std::string rest =
            object->at("path").get<std::string>().substr(std::string(kWindows).size());
        windows.insert(rest.substr(0, rest.find('/')));
    }
    EXPECT_EQ(windows, std::set<std::string>{"LoadingWindow"});
    EXPECT_TRUE(ObjectsUnder(dump, "UnitsContainer/").empty());
    EXPECT_FALSE(ObjectAt(dump, "Design").at("activeInHierarchy").get<bool>());
}

TEST(BattleRoad, SixUnitsWithDistinctIdsAndOnePlayerWithoutAiAfterLoading) {
    for (const int seed : {1, 2, 3}) {
        const nlohmann::json dump = RunGame("Arena", 80, seed);
        std::set<int> ids;
        int players = 0;
        const nlohmann::json& controller =
            FieldsOf(ObjectAt(dump, "SceneController"), "SceneController");
        const std::string playerPath = controller.at("player").get<std::string>();
        for (const nlohmann::json* unit : ObjectsUnder(dump, "UnitsContainer/")) {
            const std::string path = unit->at("path");
            if (path.find('/', std::string("UnitsContainer/").size()) != std::string::npos) {
                continue; // a child of a unit
            }
            const nlohmann::json& fields = FieldsOf(*unit, "UnitItemBaseCtrl");
            const int id = fields.at("instanceId");
            EXPECT_GE(id, 10000);
            EXPECT_LT(id, 99999);
            ids.insert(id);
            const bool ours = fields.at("isOurTeam");
            const float yaw = unit->at("eulerAngles")[1];
            EXPECT_NEAR(yaw, ours ? 0.0f : 180.0f, 0.5f) << path;
            EXPECT_NEAR(unit->at("position")[1].get<float>(), 0.0f, 1e-4f) << path;
            bool aiEnabled = false;
            for (const nlohmann::json& component : unit->at("components")) {
                if (component.at("type") == "UnitItemAIHelperCtrl") {
                    aiEnabled = component.at("enabled");
                }
            }
            if (path == playerPath) {
                ++players;
                EXPECT_TRUE(ours);
                EXPECT_FALSE(aiEnabled);
            } else {
                EXPECT_TRUE(aiEnabled) << path;
            }
        }
        EXPECT_EQ(ids.size(), 6u) << "seed " << seed;
        EXPECT_EQ(players, 1) << "seed " << seed;
        EXPECT_EQ(controller.at("_unitItemInstances").size(), 6u);
        EXPECT_FALSE(ObjectsUnder(dump, std::string(kWindows) + "GameOverlayWindow").empty());
    }
}

} // namespace
