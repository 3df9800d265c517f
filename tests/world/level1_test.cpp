// Level 1 played through the game program with its demo input, checked on the trace.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct Played {
    nlohmann::json dump;
    std::vector<nlohmann::json> trace;
};

Played PlayTheDemo() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("level1_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path dump = folder / "dump.json";
    const std::filesystem::path trace = folder / "trace.jsonl";
    const std::string command = std::string("'") + GAME_EXECUTABLE +
                                "' run --headless --scene Level1 --frames 1640 --input '" +
                                LEVEL_TEST_ASSETS + "/input/level1_demo.json' --dump '" +
                                dump.string() + "' --dump-every 10 --trace '" + trace.string() +
                                "' --seed 1 > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Played result;
    result.dump = nlohmann::json::parse(std::ifstream(dump));
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        result.trace.push_back(nlohmann::json::parse(line));
    }
    std::filesystem::remove_all(folder);
    return result;
}

const nlohmann::json* ObjectNamed(const nlohmann::json& state, const std::string& name) {
    for (const nlohmann::json& object : state.at("objects")) {
        if (object.at("name") == name) {
            return &object;
        }
    }
    return nullptr;
}

const nlohmann::json& Fields(const nlohmann::json& object, const std::string& type) {
    for (const nlohmann::json& component : object.at("components")) {
        if (component.at("type") == type) {
            return component.at("fields");
        }
    }
    throw std::runtime_error("no " + type);
}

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
        const nlohmann::json& player = *ObjectNamed(state, "Player");
        const std::string path = player.at("path");
        rodeShuttle = rodeShuttle || path == "Level/Shuttle/Deck/PlatformPlayerConnector/Player";
        rodeTurntable = rodeTurntable || path == "Level/Turntable/PlatformPlayerConnector/Player";
        const float x = player.at("position")[0], y = player.at("position")[1];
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
    const nlohmann::json* last = nullptr;
    for (const nlohmann::json& state : played.trace) {
        if (InLevel(state)) {
            last = &state;
        }
    }
    ASSERT_NE(last, nullptr);
    const nlohmann::json& items =
        Fields(*ObjectNamed(*last, "Player"), "ItemManager").at("itemList");
    EXPECT_EQ(items[0].at("currentValue"), 10);
    EXPECT_EQ(items[1].at("currentValue"), 4);
    EXPECT_EQ(Fields(*ObjectNamed(*last, "CoinText"), "Text").at("text"), "10");
    EXPECT_EQ(Fields(*ObjectNamed(*last, "GemText"), "Text").at("text"), "04");
    for (const nlohmann::json& object : last->at("objects")) {
        EXPECT_NE(object.at("path").get<std::string>().rfind("Coins/", 0), 0u) << object.at("path");
        EXPECT_NE(object.at("path").get<std::string>().rfind("Gems/", 0), 0u) << object.at("path");
    }
    EXPECT_EQ(ObjectNamed(*last, "SwordPickup"), nullptr);
    EXPECT_TRUE(ObjectNamed(*last, "Sword")->at("activeInTree").get<bool>());
    EXPECT_EQ(ObjectNamed(*last, "Sword")->at("path"), "Player/Model/Sword");
}

// The gate's prompt, and "Use" there leaves for the next level.
void CheckTheGate(const Played& played) {
    bool hiddenFirst = false, shownAtTheGate = false;
    for (const nlohmann::json& state : played.trace) {
        if (!InLevel(state)) {
            continue;
        }
        const bool shown = ObjectNamed(state, "ExitPrompt")->at("activeInTree");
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
    EXPECT_EQ(played.dump.at("scenes"), nlohmann::json::array({hasLevel2 ? "Level2" : "MainMenu"}));

    int weaponLines = 0;
    for (const nlohmann::json& line : played.dump.at("log")) {
        EXPECT_NE(line.at("level"), "error") << line.at("text");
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
