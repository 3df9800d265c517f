// The Playground played through the game program with its demo input, checked on the trace.
#include "tests/support/game_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace {

using Played = test_support::GameResult;
using test_support::FieldsOf;
using test_support::FindObject;

// Runs the whole game executable rather than a world inside the test. At 60 frames a second, 1650
// frames are 27.5 seconds of play, and a trace entry every fifth frame leaves about 330 states to
// look through.
Played PlayTheDemo() {
    test_support::GameRun run;
    run.scene = "Playground";
    run.frames = 1650;
    run.input = std::string(PLATFORMER_ASSETS) + "/input/playground_demo.json";
    run.traceEvery = 5;
    return test_support::RunGame(GAME_EXECUTABLE, run);
}

TEST(Playground, TheDemoWalksDucksSwimsStompsClimbsAndScrollsToTheGoal) {
    const Played played = PlayTheDemo();
    std::set<std::string> states;
    std::set<std::string> cameraModes;
    bool ducked = false;
    for (const nlohmann::json& state : played.trace) {
        // The found pointer is dereferenced at once, so the player has to be present in every
        // traced state.
        const nlohmann::json& mover = FieldsOf(*FindObject(state, "Player"), "PlayerMover");
        states.insert(mover.at("_state").get<std::string>());
        // Once true it stays true, so a single traced frame with the player crouching is enough.
        ducked = ducked || mover.at("_crouching").get<bool>();
        cameraModes.insert(FieldsOf(*FindObject(state, "Main Camera"), "PlayerCamera")
                               .at("_mode")
                               .get<std::string>());
    }
    EXPECT_TRUE(ducked);
    // Equality of the sets works both ways: a listed state that was not traced fails, and so does
    // a traced state that is not listed.
    EXPECT_EQ(states, (std::set<std::string>{"Walking", "Swimming", "Hanging", "Climbing"}));
    EXPECT_EQ(cameraModes, (std::set<std::string>{"Follow", "SideScroll", "FirstPerson"}));

    const nlohmann::json& end = played.dump;
    EXPECT_EQ(FindObject(end, "Enemies/MeadowWalker"), nullptr) << "stomped and removed";
    EXPECT_NE(FindObject(end, "Enemies/TerraceWalker"), nullptr);
    for (const char* checkpoint :
         {"Level/MeadowCheckpoint", "Level/TerraceCheckpoint", "Level/CorridorCheckpoint"}) {
        EXPECT_TRUE(FieldsOf(*FindObject(end, checkpoint), "Checkpoint").at("reached").get<bool>())
            << checkpoint;
    }
    const nlohmann::json& player = *FindObject(end, "Player");
    EXPECT_EQ(FieldsOf(player, "PlayerHealth").at("hearts"), 3);
    EXPECT_GT(player.at("position")[0].get<float>(), 40.0f) << "at the corridor's end";
    EXPECT_GT(player.at("position")[1].get<float>(), 3.0f);
    int problems = 0;
    for (const nlohmann::json& line : end.at("log")) {
        // Any level other than info counts, so a warning fails the test just as an error does.
        problems += line.at("level") != "info" ? 1 : 0;
    }
    EXPECT_EQ(problems, 0);
    // The hearts are on the canvas.
    for (const char* heart : {"Canvas/HeartsHolder/Heart0", "Canvas/HeartsHolder/Heart2"}) {
        // With three hearts numbered from 0, Heart2 is the last one.
        EXPECT_NE(FindObject(end, heart), nullptr) << heart;
    }
}

} // namespace
