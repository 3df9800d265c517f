/*
 * Checks the command line program from outside: the tests start it with arguments and judge its
 * exit code, its output and the files it writes. Successful headless runs go mostly through
 * RunDumped and compare the dumped state; refusals go through Game, many of them from tables of
 * arguments and expected messages. One test starts the game itself instead of the test program and
 * uses a type registry in this process to know which names must be absent. Files written by a test
 * go into the fixture's folder and vanish with it.
 */
#include "engine/core/world.h"
#include "engine/engine.h"
#include "game_program.h"
#include "tests/support/test_types.h"

#include <fstream>

namespace game_test {
namespace {

TEST_F(GameProgram, RunsATinySceneWithScriptedInputAndDumpsItsState) {
    const nlohmann::json dump = RunDumped(
        {"--scene", kTiny, "--frames", "60", "--input", (kData / "presses.input.json").string()});

    EXPECT_EQ(dump["frame"], 60);
    // Sixty frames make one second, so the run steps at 60 frames a second when --fps is not
    // given. The tolerance leaves room for rounding.
    EXPECT_NEAR(dump["time"].get<double>(), 1.0, 1e-4);
    EXPECT_NEAR(dump["realTime"].get<double>(), 1.0, 1e-4);
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"Tiny"}));

    std::vector<std::string> paths;
    for (const nlohmann::json& object : dump["objects"]) {
        paths.push_back(object["path"]);
    }
    // Siblings that share a name get an index from the second on, so paths stay unique: the second
    // Counter is Counter[1] and its second Child is Counter[1]/Child[1]. Comparing the whole list
    // also fixes the order, a parent before its children.
    EXPECT_EQ(paths, (std::vector<std::string>{"Mover", "Counter", "Counter[1]", "Counter[1]/Child",
                                               "Counter[1]/Child[1]", "Target"}));

    const nlohmann::json& mover = Object(dump, "Mover");
    EXPECT_EQ(mover["tag"], "Player");
    EXPECT_NEAR(mover["position"][0].get<double>(), 1.0, 1e-4); // a unit a second for a second
    EXPECT_EQ(mover["position"][1], 1.0);
    EXPECT_EQ(mover["components"][0]["type"], "Transform");

    const nlohmann::json& counter = Fields(Object(dump, "Counter"), "testkit.TestKeyCounter");
    EXPECT_EQ(counter["presses"], 2);
    EXPECT_EQ(counter["buttonPresses"], 1);
    EXPECT_EQ(counter["key"], "W");

    EXPECT_EQ(Object(dump, "Counter[1]")["active"], false);
    const nlohmann::json& child = Object(dump, "Counter[1]/Child");
    // The child's own flag stays true; activeInTree is false because its parent, Counter[1], is
    // inactive.
    EXPECT_EQ(child["active"], true);
    EXPECT_EQ(child["activeInTree"], false);
    EXPECT_NEAR(child["angles"][1].get<double>(), 90.0, 1e-3);
    const nlohmann::json& sampler =
        Fields(Object(dump, "Counter[1]/Child[1]"), "testkit.TestSampler");
    EXPECT_EQ(sampler["other"], "Target");
    EXPECT_EQ(sampler["place"], "Target"); // a component reference: its object's path
    EXPECT_EQ(sampler["mover"], nullptr);
    EXPECT_EQ(sampler["_secret"], 3); // private fields too
    EXPECT_EQ(sampler["count"], 7);   // defaults of omitted fields

    EXPECT_EQ(dump["log"], nlohmann::json::array());
    EXPECT_EQ(dump["prefs"]["ints"]["wPresses"], 2);
    EXPECT_EQ(nlohmann::json::parse(ReadText(Prefs()))["ints"]["wPresses"], 2); // saved at quit
}

TEST_F(GameProgram, StartsTheDefaultSceneOrOneByNameUntilItQuits) {
    EXPECT_EQ(RunDumped({"--frames", "3"})["scenes"], nlohmann::json::array({"Tiny"}));
    // The limit of 100 is far beyond the quit, so ending at frame 5 shows that the scene ended the
    // run.
    const nlohmann::json quit = RunDumped({"--scene", "Quits", "--frames", "100"});
    EXPECT_EQ(quit["scenes"], nlohmann::json::array({"Quits"}));
    EXPECT_EQ(quit["frame"], 5);
    EXPECT_EQ(RunDumped({"--scene", "Quits"})["frame"], 5); // no limit: runs until the quit
}

TEST_F(GameProgram, SecondsAreRealTimeAtTheFrameRate) {
    const nlohmann::json dump = RunDumped({"--seconds", "0.5", "--fps", "30"});
    // 0.5 seconds at 30 frames a second are 15 frames.
    EXPECT_EQ(dump["frame"], 15);
    EXPECT_NEAR(dump["realTime"].get<double>(), 0.5, 1e-4);
}

TEST_F(GameProgram, ATimeScaleSlowsGameTimeFromTheFirstFrame) {
    const nlohmann::json dump =
        RunDumped({"--frames", "30", "--fps", "30", "--time-scale", "0.25"});
    EXPECT_EQ(dump["timeScale"], 0.25);
    // 30 frames at 30 a second are 1 real second, which scaled by 0.25 gives 0.25 seconds of game
    // time. A scale that took effect one frame late would add 0.75/30 = 0.025 seconds, well above
    // the tolerance.
    EXPECT_NEAR(dump["time"].get<double>(), 0.25, 1e-4);
    EXPECT_NEAR(dump["realTime"].get<double>(), 1.0, 1e-4);
}

TEST_F(GameProgram, TracesEveryNthFrame) {
    const std::string trace = (folder / "trace.jsonl").string();
    RunDumped({"--frames", "6", "--dump-every", "2", "--trace", trace});
    std::ifstream lines(trace);
    std::vector<int> frames;
    // The trace holds one JSON document a line, so each line parses alone; a line cut short would
    // make parse throw.
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json state = nlohmann::json::parse(line);
        frames.push_back(state["frame"]);
        EXPECT_TRUE(state.contains("objects") && state.contains("log") && state.contains("prefs"));
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 4, 6}));
}

TEST_F(GameProgram, RefusesBadArgumentsFilesAndScenesWithAClearMessage) {
    const std::string broken = (folder / "Broken.scene.json").string();
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(broken) << R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})";
    const std::string badScript = (folder / "bad.input.json").string();
    std::ofstream(badScript) << R"({"events": [{"frame": 1, "key": "Nokey", "down": true}]})";
    // The messages are fragments to find in stderr. For bad content the fragment is the JSON path
    // of the offending value, such as /events/0/key for the unknown key of the first event.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"run", "--headless", "--scene", "Nowhere"}, "unknown scene 'Nowhere'"},
        {{"run", "--headless", "--scene", broken}, "/objects/0/components/0/type"},
        {{"run", "--headless", "--scene", (folder / "missing.scene.json").string()},
         "cannot open the file"},
        {{"run", "--headless", "--frames", "-3"}, "--frames"},
        {{"run", "--headless", "--frames", "3", "--seconds", "1"}, "excludes"},
        {{"run", "--headless", "--fps", "0"}, "--fps"},
        {{"run", "--headless", "--input", (folder / "none.json").string()}, "--input"},
        {{"run", "--headless", "--input", badScript, "--frames", "1"}, "/events/0/key"},
        {{"run", "--headless", "--trace", (folder / "t").string()}, "--dump-every"},
        {{"run", "--bogus"}, "--bogus"},
    };
    for (const auto& bad : cases) {
        // --assets comes before the command here, while RunDumped gives it after run; both places
        // must work.
        std::vector<std::string> arguments = {"--assets", kAssets.string()};
        arguments.insert(arguments.end(), bad.arguments.begin(), bad.arguments.end());
        if (bad.arguments.front() == "run") {
            arguments.insert(arguments.end(), {"--prefs", Prefs()});
        }
        const Outcome outcome = Game(arguments);
        EXPECT_NE(outcome.exitCode, 0) << bad.message;
        EXPECT_NE(outcome.err.find(bad.message), std::string::npos) << outcome.err;
    }
}

TEST_F(GameProgram, ValidatePrintsTheWarningsOfEveryComponent) {
    const std::string scene = (folder / "Checked.scene.json").string();
    // The component sits on a child, so the expected warning names the path Box/Lid and shows that
    // the check goes below the root objects.
    std::ofstream(scene) << R"({"objects": [{"name": "Box", "children": [{"name": "Lid",
        "components": [{"type": "testkit.TestSampler", "count": -1}]}]}]})";
    const std::string bolt = (folder / "Bolt.template.json").string();
    std::ofstream(bolt) << R"({"template": "Bolt", "object": {"name": "Bolt", "components": [
        {"type": "testkit.TestSampler", "count": -2}]}})";
    // Three files in one call: a scene with a warning, one without and a template. Warnings do not
    // fail the command, so its exit code is 0.
    const Outcome fine = Game({"--assets", kAssets.string(), "validate", scene, kTiny, bolt});
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
    EXPECT_NE(fine.out.find(scene + ": warning: Box/Lid (testkit.TestSampler): count should not "
                                    "be negative"),
              std::string::npos)
        << fine.out;
    EXPECT_NE(fine.out.find(kTiny + ": 0 warnings"), std::string::npos) << fine.out;
    EXPECT_NE(fine.out.find(bolt + ": warning: Bolt (testkit.TestSampler)"), std::string::npos)
        << fine.out;

    const std::string broken = (folder / "Broken.scene.json").string();
    std::ofstream(broken) << R"({"objects": [{"name": 3}]})";
    const Outcome refused = Game({"--assets", kAssets.string(), "validate", broken});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find(broken + ": /objects/0/name: expected"), std::string::npos)
        << refused.err;
}

TEST_F(GameProgram, ListShowsScenesAndComponentTypes) {
    const Outcome listed = Game({"--assets", kAssets.string(), "list"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // One search over two lines also fixes that Tiny comes directly before Quits and carries the
    // default mark.
    EXPECT_NE(listed.out.find("  Tiny (default)\n  Quits\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("  testkit.TestMover\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("  Transform\n"), std::string::npos) << listed.out;
}

TEST_F(GameProgram, TheGameListsItsOwnComponentTypesAndNoTestType) {
    const Outcome listed = Run(GAME_PROGRAM, {"list"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("  SceneController\n"), std::string::npos) << listed.out;
    // Holds only what InstallEngine registers, as the reference for names the game may list
    // although the test registry has them too.
    engine::World engineOnly;
    engine::InstallEngine(engineOnly, {});
    engine::TypeRegistry testTypes;
    testkit::RegisterTestTypes(testTypes);
    for (const engine::TypeInfo* type : testTypes.All()) {
        if (engineOnly.types.Find(type->name) != nullptr) {
            continue; // an engine base of the test types, which the game shares
        }
        // The two spaces and the line end make this match a whole entry, so a game type whose name
        // merely starts like a test type does not count.
        EXPECT_EQ(listed.out.find("  " + type->name + "\n"), std::string::npos) << listed.out;
    }
}

TEST_F(GameProgram, EveryCommandHasHelp) {
    for (const char* command : {"run", "validate", "list"}) {
        const Outcome help = Game({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find("Usage"), std::string::npos) << help.out;
    }
    EXPECT_NE(Game({"run", "--help"}).out.find("--dump-every"), std::string::npos);
}

// The first line on stderr of a refused command line.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST_F(GameProgram, CommandLineMistakesAreOneSentenceNamingTheValueAndWhatIsAllowed) {
    const std::string shot = (folder / "shot.png").string();
    // Each message is the complete first line. Two limits depend on several options: at --fps 3 a
    // frame lasts about 0.333 seconds, more than the 0.1 asked for, and 0.5 seconds at 30 frames a
    // second end at frame 15, so --at-frame 16 comes too late.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"run", "--frames", "-3"}, "game run: --frames: -3 is not a whole number of 0 or more"},
        {{"run", "--frames", "2.5"}, "game run: --frames: 2.5 is not a whole number of 0 or more"},
        {{"run", "--fps", "0"}, "game run: --fps: 0 is not a number from 1 to 1000"},
        {{"run", "--fps", "fast"}, "game run: --fps: fast is not a number from 1 to 1000"},
        {{"run", "--seconds", "0"}, "game run: --seconds: 0 is not a number above 0"},
        {{"run", "--time-scale", "-0.5"},
         "game run: --time-scale: -0.5 is not a number from 0 to 100"},
        {{"run", "--dump-every", "0", "--trace", (folder / "t").string()},
         "game run: --dump-every: 0 is not a whole number of 1 or more"},
        {{"run", "--seed", "-1"},
         "game run: --seed: -1 is not a whole number from 0 to 4294967295"},
        {{"run", "--scene", "", "--frames", "1"},
         "game run: --scene: give a scene name or a scene file, not an empty text"},
        {{"run", "--fps", "3", "--seconds", "0.1"},
         "game run: --seconds 0.1 is less than one frame at --fps 3 (a frame lasts 1/3 of a "
         "second)"},
        {{"run", "--frames", "100", "--screenshot", shot, "--at-frame", "150"},
         "game run: --at-frame 150 is after the last frame of the run, 100"},
        {{"run", "--seconds", "0.5", "--fps", "30", "--screenshot", shot, "--at-frame", "16"},
         "game run: --at-frame 16 is after the last frame of the run, 15"},
        {{"fly"}, "game: unknown command 'fly': the commands are run, validate and list"},
        {{"validate"}, "game validate: give at least one scene or template file to check"},
        {{"validate", "no-such.scene.json"},
         "game validate: files: 'no-such.scene.json' does not exist"},
        {{"validate", kData.string()},
         "game validate: files: '" + kData.string() + "' is a folder, not a file"},
        {{"run", "--input", "no-such.input.json"},
         "game run: --input: 'no-such.input.json' does not exist"},
    };
    for (const auto& bad : cases) {
        std::vector<std::string> arguments = {"--assets", kAssets.string()};
        arguments.insert(arguments.end(), bad.arguments.begin(), bad.arguments.end());
        // The validate and unknown command cases stay without the options of run, which could
        // bring another refusal than the expected one.
        if (bad.arguments.front() == "run") {
            arguments.insert(arguments.end(), {"--headless", "--prefs", Prefs()});
        }
        const Outcome outcome = Game(arguments);
        // A wrong command line has its own code, 2, and stdout stays empty so that only stderr
        // carries the refusal.
        EXPECT_EQ(outcome.exitCode, 2) << bad.message;
        EXPECT_EQ(FirstLine(outcome.err), bad.message);
        EXPECT_EQ(outcome.out, "") << bad.message;
    }
    // Two of the cases name this file with --screenshot; a refused run must not create it.
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(GameProgram, BareGamePrintsTheUsageAndExitsWithTheUsageCode) {
    const Outcome bare = Game({});
    EXPECT_EQ(bare.exitCode, 2);
    // The usage printed for a missing command goes to stderr with code 2; the help that was asked
    // for goes to stdout with code 0.
    EXPECT_NE(bare.err.find("Usage:"), std::string::npos) << bare.err;
    EXPECT_NE(bare.err.find("validate"), std::string::npos) << bare.err;

    const Outcome help = Game({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("2 when the command line is wrong"), std::string::npos) << help.out;
}

TEST_F(GameProgram, FileNamesThatAreNotUtf8LeaveTheDumpWhole) {
    // The byte 0xff never occurs in valid UTF-8. The file system must accept it in names, as those
    // of Linux commonly do.
    const std::string bad = "\xff";
    const std::string scene = (folder / ("Odd" + bad + ".scene.json")).string();
    std::ofstream(scene) << R"({"objects": [{"name": "Box"}]})";
    const std::string prefs = (folder / ("prefs" + bad + ".json")).string();
    std::ofstream(prefs) << "{damaged";
    // RunDumped does not fit here because it already passes its own --prefs. The damaged
    // preferences must end up as a log line and not stop the run.
    const Outcome outcome = Game({"--assets", kAssets.string(), "run", "--headless", "--frames",
                                  "2", "--scene", scene, "--prefs", prefs, "--dump", Dump()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const nlohmann::json dump = nlohmann::json::parse(ReadText(Dump()));
    // The C++ literal holds a backslash, x, f and f: the bad byte is written as its escape, which
    // keeps the dump valid UTF-8.
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"Odd\\xff"}));
    ASSERT_EQ(dump["log"].size(), 1u);
    EXPECT_NE(dump["log"][0]["text"].get<std::string>().find("prefs\\xff.json is damaged"),
              std::string::npos)
        << dump["log"][0]["text"];
}

} // namespace
} // namespace game_test
