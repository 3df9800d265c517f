/*
 * Checks how scripted input is parsed, when its events are released, and how bad scripts are
 * refused. The parsing tests hand JSON straight to Parse with a label, while those built on
 * ScriptFile go through ReadFile and a real file. In both cases a good script is played by calling
 * QueueDue with a frame number and a time, then running one world frame so that the queued input
 * becomes visible in the InputSystem. Bad scripts must throw InputScriptError, whose text gives
 * the source, the place in it and what was expected there.
 */
#include "engine/core/file_text.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using engine::InputScript;
using engine::Key;

// The 0.05 s event stands first in the list but falls due after the three events of frame 2, so an
// event still waiting must not hold back the ones behind it.
TEST(InputScript, EventsArriveAtTheirFrameOrRealTimeInFileOrder) {
    engine::World world;
    auto& input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
    InputScript script = InputScript::Parse(nlohmann::json::parse(R"({"events": [
        {"time": 0.05, "key": "W", "down": true},
        {"frame": 2, "mouse": [100, 40], "button": 0, "down": true},
        {"frame": 2, "key": "Space", "down": true},
        {"frame": 2, "key": "Space", "down": false},
        {"time": 0.1, "touch": 1, "stage": "down", "position": [300, 200]}]})"),
                                            "demo.json");
    const double step = 1.0 / 60.0;
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 6; ++frame) {
        // QueueDue has to come before Frame, because queued input is only taken up by the next
        // frame.
        script.QueueDue(input, frame, frame * step);
        world.Frame(static_cast<float>(step));
        std::string now;
        now += input.KeyPressed(Key::W) ? "W" : "";
        now += input.MousePressed(0) ? "M" : "";
        // Down and up are both queued for frame 2, so the tap shows as pressed and released
        // together. If the two were applied in the opposite order, the key would not read this
        // way.
        now += input.KeyPressed(Key::Space) && input.KeyReleased(Key::Space) ? "S" : "";
        // The mouse counts as a pointer from frame 2 on, so the touch at 0.1 s makes the second
        // one.
        now += input.pointers().size() == 2 ? "T" : "";
        seen.push_back(now);
    }
    // 0.05 s is frame 3 at 60 frames a second, 0.1 s frame 6.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "MS", "W", "", "", "T"}));
    // The later touch at (300, 200) leaves the mouse position as it was.
    EXPECT_EQ(input.pointerPosition(), engine::Vector2(100, 40));
    EXPECT_TRUE(script.finished());
}

TEST(InputScript, ABadEventNamesTheFilePlaceAndExpectation) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"events": [{"time": 1, "key": "Q", "down": true}, {"time": 2, "key": "Wat",
            "down": true}]})",
         "demo.json: /events/1/key: expected one of None, A, B"},
        {R"({"events": [{"key": "W", "down": true}]})", "demo.json: /events/0: expected either"},
        {R"({"events": [{"frame": 1, "touch": 1, "stage": "hover", "position": [0, 0]}]})",
         "demo.json: /events/0/stage: expected one of down"},
        {R"({"events": [{"frame": 1, "key": "W", "down": true, "held": 1}]})",
         "demo.json: /events/0/held: unknown key"},
        {R"({"steps": []})", "demo.json: /: expected {\"events\""},
    };
    // Each message is searched for as a fragment, since the real text may go on, for example with
    // the rest of the key names after "None, A, B".
    for (const auto& bad : cases) {
        try {
            InputScript::Parse(nlohmann::json::parse(bad.text), "demo.json");
            // Reached only when Parse returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << bad.text << " was accepted";
        } catch (const engine::InputScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos)
                << error.what();
        }
    }
}

// A file of the test's own in the temporary folder.
class ScriptFile : public ::testing::Test {
protected:
    // The process id and the test name make the path differ between tests and between test
    // processes running at once.
    ScriptFile()
        : file(std::filesystem::temp_directory_path() /
               ("input-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json")) {}
    // remove_all copes with a plain file, a directory left in its place, and a path that no longer
    // exists.
    ~ScriptFile() override { std::filesystem::remove_all(file); }

    // The message of refusing the file, empty when it was read.
    std::string Refusal() const {
        // Reads the file anew on each call, so the result follows whatever the test last put at
        // the path.
        try {
            InputScript::ReadFile(file);
            return "";
        } catch (const engine::InputScriptError& error) {
            return error.what();
        }
    }

    std::filesystem::path file;
};

TEST_F(ScriptFile, ABadFileNamesItselfThePlaceAndTheExpectation) {
    // In the first case the comma after 1 is column 14 of the second line, and the brace that
    // cannot follow it is column 15. The later cases are valid JSON with the wrong shape, so they
    // are reported by path instead of by line.
    const struct {
        const char* text;
        std::string message;
    } cases[] = {
        {"{\"events\": [\n  {\"frame\": 1,}]}", ": line 2, column 15: expected valid JSON"},
        {R"({"events": [{"frame": 1, "key": "W", "down": true}, {"frame": 2, "key": "Wat",
            "down": true}]})",
         ": /events/1/key: expected one of None, A, B"},
        {R"({"events": [1]})", ": /events/0: expected an event object"},
        {R"({"events": {"a": {"frame": 1, "key": "W", "down": true}}})",
         ": /: expected {\"events\": [ ... ]}"},
        {R"({"events": [], "more": [{"frame": 1}]})", ": /: expected {\"events\": [ ... ]}"},
        {R"([{"events": []}])", ": /: expected {\"events\": [ ... ]}"},
    };
    for (const auto& bad : cases) {
        // The temporary stream truncates the old text and closes at the end of the statement, so
        // the new text is on disk before Refusal reads it.
        std::ofstream(file) << bad.text;
        // Position 0 means the message starts with the file's path. An accepted file gives an
        // empty string, in which nothing is found, so it fails here too.
        EXPECT_EQ(Refusal().find(file.string() + bad.message), 0u) << Refusal();
    }
}

TEST_F(ScriptFile, ReadsEventsFromTheFile) {
    std::ofstream(file) << R"({"events": [{"frame": 2, "key": "W", "down": true},
        {"time": 0.01, "touch": 1, "stage": "down", "position": [3, 4]}]})";
    InputScript script = InputScript::ReadFile(file);
    engine::World world;
    auto& input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
    // At time 0.02 the touch set for 0.01 s is due although it is second in the file, while the
    // key waits for frame 2.
    script.QueueDue(input, 1, 0.02);
    world.Frame(0.02f);
    EXPECT_EQ(input.pointers().size(), 1u);
    EXPECT_FALSE(input.KeyHeld(Key::W));
    script.QueueDue(input, 2, 0.04);
    world.Frame(0.02f);
    EXPECT_TRUE(input.KeyHeld(Key::W));
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptFile, AFileAboveTheSizeLimitOrNotAFileIsRefusedUnread) {
    std::ofstream(file) << R"({"events": []})";
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(file, engine::kDefaultFileSizeLimit + 1); // sparse: no disk
    EXPECT_NE(Refusal().find(file.string() + ": expected a file of at most 64 MiB"),
              std::string::npos)
        << Refusal();
    // The same path now becomes a directory, which must be turned down for its kind and not for
    // its size.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_NE(Refusal().find(file.string() + ": expected a plain file"), std::string::npos)
        << Refusal();
}

} // namespace
