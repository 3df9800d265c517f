// Level 1 played through the game program with its demo input, checked on the trace.
#include "tests/support/game_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using Played = test_support::GameResult;
using test_support::FieldsOf;
using test_support::FindObjectNamed;

// The checks need two things from this run: the trace, for what happens on the way, and the final
// dump, for where the player ends up. The scene, frame count and input file belong together, since
// the route is played back from recorded input.
Played PlayTheDemo() {
    test_support::GameRun run;
    run.scene = "Level1";
    run.frames = 1640;
    run.input = std::string(LEVEL_TEST_ASSETS) + "/input/level1_demo.json";
    run.traceEvery = 10;
    return test_support::RunGame(GAME_EXECUTABLE, run);
}

// True when Level1 is the sole entry in the state's scene list. The comparison is with a whole
// one-element array, so a state that lists a second scene, or the next level after the gate, is
// passed over by the checks.
bool InLevel(const nlohmann::json& state) {
    return state.at("scenes") == nlohmann::json::array({"Level1"});
}

// Both platforms ridden, both teleports taken.
void CheckTheRoute(const Played& played) {
    bool rodeShuttle = false, rodeTurntable = false, onLookout = false, droppedToSword = false;
    for (const nlohmann::json& state : played.trace) {
        if (!InLevel(state)) {
            continue;
        }
        const nlohmann::json& player = *FindObjectNamed(state, "Player");
        const std::string path = player.at("path");
        // Riding shows in the object path: the connector sits between platform and player for as
        // long as the ride lasts, so one traced state with this path is enough to latch the flag.
        rodeShuttle = rodeShuttle || path == "Level/Shuttle/Deck/PlatformPlayerConnector/Player";
        rodeTurntable = rodeTurntable || path == "Level/Turntable/PlatformPlayerConnector/Player";
        const float x = player.at("position")[0], y = player.at("position")[1];
        // This flag is updated before the next line reads it, so the drop counts once the lookout
        // has been reached. One state cannot satisfy both, as x cannot be below -2 and above 3 at
        // once.
        onLookout = onLookout || (y > 3.5f && x < -2.0f);
        droppedToSword = droppedToSword || (onLookout && y < 1.5f && x > 3.0f);
    }
    EXPECT_TRUE(rodeShuttle);
    EXPECT_TRUE(rodeTurntable);
    EXPECT_TRUE(onLookout) << "the paired link leads up";
    EXPECT_TRUE(droppedToSword) << "the one-way pad leads down";
}

// Every collectible counted on screen, and the sword carried.
void CheckTheHaul(const Played& played) {
    // The haul is read from the last traced state still in the level, because the run's final dump
    // is taken after the gate has led to another scene. The pointer refers into played.trace,
    // which outlives this function.
    const nlohmann::json* last = nullptr;
    for (const nlohmann::json& state : played.trace) {
        if (InLevel(state)) {
            last = &state;
        }
    }
    // A failed ASSERT returns from this helper alone, so the gate is still checked afterwards.
    ASSERT_NE(last, nullptr);
    const nlohmann::json& items =
        FieldsOf(*FindObjectNamed(*last, "Player"), "ItemManager").at("itemList");
    // The order of itemList matters here: entry 0 holds the coins and entry 1 the gems. The screen
    // texts below must agree with them, with 4 gems shown as two digits, "04".
    EXPECT_EQ(items[0].at("currentValue"), 10);
    EXPECT_EQ(items[1].at("currentValue"), 4);
    EXPECT_EQ(FieldsOf(*FindObjectNamed(*last, "CoinText"), "Text").at("text"), "10");
    EXPECT_EQ(FieldsOf(*FindObjectNamed(*last, "GemText"), "Text").at("text"), "04");
    for (const nlohmann::json& object : last->at("objects")) {
        // With a start position of 0, rfind can match at index 0 or not at all. It returns 0 for a
        // path beginning with "Coins/" and npos for the rest, so a single coin left in the scene
        // fails the test.
        EXPECT_NE(object.at("path").get<std::string>().rfind("Coins/", 0), 0u) << object.at("path");
        EXPECT_NE(object.at("path").get<std::string>().rfind("Gems/", 0), 0u) << object.at("path");
    }
    EXPECT_EQ(FindObjectNamed(*last, "SwordPickup"), nullptr);
    EXPECT_TRUE(FindObjectNamed(*last, "Sword")->at("activeInTree").get<bool>());
    EXPECT_EQ(FindObjectNamed(*last, "Sword")->at("path"), "Player/Model/Sword");
}

// The gate's prompt, and "Use" there leaves for the next level.
void CheckTheGate(const Played& played) {
    bool hiddenFirst = false, shownAtTheGate = false;
    for (const nlohmann::json& state : played.trace) {
        if (!InLevel(state)) {
            continue;
        }
        const bool shown = FindObjectNamed(state, "ExitPrompt")->at("activeInTree");
        // Uses shownAtTheGate as it was before this state; the next line updates it. If the prompt
        // were visible from the first state on, hiddenFirst would stay false.
        hiddenFirst = hiddenFirst || (!shownAtTheGate && !shown);
        shownAtTheGate = shownAtTheGate || shown;
    }
    EXPECT_TRUE(hiddenFirst);
    EXPECT_TRUE(shownAtTheGate);

    const nlohmann::json build =
        nlohmann::json::parse(std::ifstream(std::string(LEVEL_TEST_ASSETS) + "/scenes/build.json"));
    bool hasLevel2 = false;
    for (const nlohmann::json& scene : build.at("scenes")) {
        hasLevel2 = hasLevel2 || scene == "Level2";
    }
    // The expected scene follows the build list: Level2 if build.json names it, otherwise the main
    // menu.
    EXPECT_EQ(played.dump.at("scenes"), nlohmann::json::array({hasLevel2 ? "Level2" : "MainMenu"}));

    int weaponLines = 0;
    for (const nlohmann::json& line : played.dump.at("log")) {
        EXPECT_NE(line.at("level"), "error") << line.at("text");
        // Counts lines whose whole text is "Weapon"; a longer line containing the word adds
        // nothing.
        weaponLines += line.at("text") == "Weapon" ? 1 : 0;
    }
    EXPECT_EQ(weaponLines, 1);
}

// One run of the demo, checked three ways: the run is the dear part.
TEST(Level1, TheDemoCollectsRidesTeleportsTakesTheSwordAndLeavesByTheGate) {
    const Played played = PlayTheDemo();
    CheckTheRoute(played);
    CheckTheHaul(played);
    CheckTheGate(played);
}

} // namespace
