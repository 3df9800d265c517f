// A stage outside the data model is refused at the start of the battle with one error line, and
// the loading window stays to say that the arena could not start.
#include "arena_world.h"
#include "game_run.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace arena_test;

namespace {

// Serves both as the lookup path in the dump and as the object path quoted in the expected error
// text, so renaming the window in the scene breaks both uses.
const std::string kLoadingWindow = "UI/Canvas/WindowOverlay/LoadingWindow";

// What the loading window's title says at the end of the run; empty once the window is gone.
std::string LoadingTitleOf(const nlohmann::json& dump) {
    // ObjectAt fails the test on a missing path, so a closed window has to be ruled out first.
    if (!HasObject(dump, kLoadingWindow)) {
        return "";
    }
    return FieldsOf(ObjectAt(dump, kLoadingWindow + "/ProgressPanel/Title"), "Text").at("text");
}

// Returns the duel scene with one field of the stage replaced. It writes to the first component of
// the object named "Stage", so the stage's own component must stay first in that list. A misspelt
// field is added as a new key rather than reported, and without an object of that name the scene
// comes back unchanged.
nlohmann::json DuelWithStageField(const std::string& field, const nlohmann::json& value) {
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(DataFile("duel.scene.json")));
    for (nlohmann::json& object : scene.at("objects")) {
        if (object.at("name") == "Stage") {
            object.at("components").at(0)[field] = value;
        }
    }
    return scene;
}

TEST(Stage, LayoutWithoutThreeSpawnPointsATeamOrAGrassPointSpawnsNothing) {
    const struct {
        const char* what;
        const char* field;
        // In the lists below, the inner double braces build an object such as {"object": "our0"}
        // and the outer pair makes an array of them. The empty list needs json::array(), because
        // bare braces would give null.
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
        const GameResult result =
            RunInside({.scene = TempJson(DuelWithStageField(c.field, c.value), "stage"),
                       .frames = 100,
                       .input = {},
                       .traceEvery = 0});
        const std::vector<std::string> errors = LogLines(result.dump, "error");
        // Must be an ASSERT: errors.front() below is undefined on an empty list.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().find("Arena stage refused, no units spawned: "),
                  std::string::npos);
        // The message has to name the field at fault, which also shows that the refusal came from
        // this case's change.
        EXPECT_NE(errors.front().find(c.field), std::string::npos) << errors.front();
        EXPECT_TRUE(UnitsOf(result.dump).empty());
        EXPECT_TRUE(FieldsOf(ObjectAt(result.dump, "SceneController"), "SceneController")
                        .at("_unitItemInstances")
                        .empty());
        EXPECT_TRUE(ObjectsUnder(result.dump, "UI/Canvas/WindowOverlay/GameOverlayWindow").empty());
        EXPECT_EQ(LoadingTitleOf(result.dump), "The arena could not start");
    }
}

TEST(Stage, ABrokenStageOrSpawnReferenceKeepsTheLoadingWindowSayingSo) {
    // Completes the expected text, which is compared whole: "missing reference to StageItemCtrl in
    // LoadingWindowCtrl.routine of 'UI/Canvas/WindowOverlay/LoadingWindow'".
    const std::string inRoutine = " in LoadingWindowCtrl.routine of '" + kLoadingWindow + "'";
    const struct {
        const char* what;
        std::filesystem::path scene;
        std::string error;
    } cases[] = {
        {"no stage", DataFile("broken_arena.scene.json"),
         "missing reference to StageItemCtrl" + inRoutine},
        {"an empty spawn point",
         TempJson(DuelWithStageField("OurTeamPositions",
                                     {{{"object", "our0"}}, nullptr, {{"object", "our2"}}}),
                  "stage"),
         "missing reference to SceneObject" + inRoutine},
    };
    // The second scene still lists three spawn points, but the middle one is null. The expected
    // error is therefore the missing reference and not the refusal text of the test above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GameResult result =
            RunInside({.scene = c.scene, .frames = 200, .input = {}, .traceEvery = 0});
        // Comparing the whole list also demands exactly one error over the 200 frames, so a
        // routine that failed again on later frames would not pass.
        EXPECT_EQ(LogLines(result.dump, "error"), std::vector<std::string>{c.error});
        EXPECT_EQ(LoadingTitleOf(result.dump), "The arena could not start");
        EXPECT_TRUE(ObjectsUnder(result.dump, "UI/Canvas/WindowOverlay/GameOverlayWindow").empty());
    }
}

} // namespace
