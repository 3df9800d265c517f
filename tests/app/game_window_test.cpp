// Window runs of the game program, on the display that with_display.sh provides.
#include "game_program.h"

#include <cstdlib>

namespace game_test {
namespace {

// Skips its tests where no display is set: a skip raised in SetUp keeps the test body from
// running. RunWindowed leaves the outcome unchecked, so tests can also expect runs that fail.
class GameWindow : public GameProgram {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display for a window";
        }
    }

    Outcome RunWindowed(std::vector<std::string> extra) const {
        // Unlike RunDumped this passes no --headless, so the program opens a window.
        std::vector<std::string> arguments = {"--assets", kAssets.string(), "run",
                                              "--prefs",  Prefs(),          "--dump",
                                              Dump(),     "--seed",         "5"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Game(arguments);
    }

    std::string Shot() const { return (folder / "shot.png").string(); }
};

TEST_F(GameWindow, AScreenshotIsTakenOnItsFrameAndTheRunGoesOnToItsEnd) {
    const Outcome outcome =
        RunWindowed({"--frames", "12", "--screenshot", Shot(), "--at-frame", "4"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so the check begins at
    // index 1.
    EXPECT_EQ(ReadText(Shot()).substr(1, 3), "PNG");
    EXPECT_EQ(nlohmann::json::parse(ReadText(Dump()))["frame"], 12);
}

TEST_F(GameWindow, ARunThatEndsBeforeTheScreenshotFrameSaysSoAndKeepsItsDump) {
    // Without --frames the command line sets no last frame to check --at-frame 8 against. The
    // scene quits at frame 5, and this late failure gives code 1, not the 2 of a wrong command
    // line.
    const Outcome outcome =
        RunWindowed({"--scene", "Quits", "--screenshot", Shot(), "--at-frame", "8"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err,
              "game run: the run ended at frame 5, before --at-frame 8; no screenshot written\n");
    EXPECT_FALSE(std::filesystem::exists(Shot()));
    EXPECT_EQ(nlohmann::json::parse(ReadText(Dump()))["frame"], 5);
}

// With fixed steps the window's frames advance 1/fps each, whatever the real clock does, so two
// runs of the same script agree.
TEST_F(GameWindow, FixedStepsAdvanceTheGameByTheFrameRateAndRepeat) {
    std::vector<nlohmann::json> dumps;
    for (int run = 0; run < 2; ++run) {
        const Outcome outcome = RunWindowed({"--frames", "30", "--fps", "20", "--fixed-steps"});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        // Both runs write the same dump path, so each dump is read before the next run replaces
        // it.
        dumps.push_back(nlohmann::json::parse(ReadText(Dump())));
    }
    // 30 frames of 1/20 second are 1.5 seconds.
    EXPECT_FLOAT_EQ(dumps[0]["time"].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ(dumps[0]["realTime"].get<float>(), 1.5f);
    EXPECT_EQ(dumps[0], dumps[1]);
}

} // namespace
} // namespace game_test
