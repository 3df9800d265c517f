/*
 * Runs a program as a child process for a googletest fixture and reads back what it left behind.
 * Each test gets its own temporary folder, which holds the child's redirected stdout and stderr,
 * its preferences and its dump. RunDumped builds on Game, and Game on Run; Object and Fields then
 * pick one object and one component out of the parsed dump.
 */
#pragma once

// The game program run by a test, without a shell: its exit code and output, and the dump of
// a headless run.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace game_test {

inline const std::filesystem::path kData = GAME_TEST_DATA;
inline const std::filesystem::path kAssets = kData / "assets";
inline const std::string kTiny = (kAssets / "scenes" / "Tiny.scene.json").string();

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    // Stays -1 when the child could not be started or was ended by a signal, so it differs from a
    // real exit code, which is 0 to 255.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the test program (the game's commands over the test types) or the game itself with these
// arguments, without a shell.
class GameProgram : public ::testing::Test {
protected:
    GameProgram() {
        // The process id and the test name keep tests run in parallel processes apart. Ids get
        // reused, so a folder left by a killed run is removed first.
        folder = std::filesystem::temp_directory_path() /
                 ("game-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~GameProgram() override { std::filesystem::remove_all(folder); }

    Outcome Game(std::vector<std::string> arguments) const {
        return Run(TEST_PROGRAM, std::move(arguments));
    }

    // The program must be given as a path: posix_spawn does not search PATH.
    Outcome Run(const std::string& program, std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        // argv points into the strings of arguments, so that vector must not change from here
        // until the spawn.
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const std::string out = (folder / "stdout").string();
        const std::string err = (folder / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // With files instead of pipes the child cannot block on a full pipe while this process
        // waits for it, and the output is read only after it has ended.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t child = 0;
        const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        Outcome outcome;
        if (started != 0) {
            return outcome;
        }
        int status = 0;
        waitpid(child, &status, 0);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadText(out);
        outcome.err = ReadText(err);
        return outcome;
    }

    // A headless run of the tiny scene with these extra arguments; the dump it wrote.
    nlohmann::json RunDumped(std::vector<std::string> extra) const {
        std::vector<std::string> arguments = {"run",     "--assets", kAssets.string(), "--headless",
                                              "--prefs", Prefs(),    "--seed",         "5",
                                              "--dump",  Dump()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const Outcome outcome = Game(arguments);
        // Only records a failure, since ASSERT cannot be used in a function that returns a value;
        // a missing dump then makes parse throw, which ends the test.
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        return nlohmann::json::parse(ReadText(Dump()));
    }

    std::string Dump() const { return (folder / "dump.json").string(); }
    std::string Prefs() const { return (folder / "prefs" / "prefs.json").string(); }

    // The result refers into dump, so the dump must outlive it; a temporary passed here would
    // leave it dangling.
    static const nlohmann::json& Object(const nlohmann::json& dump, const std::string& path) {
        for (const nlohmann::json& object : dump["objects"]) {
            if (object["path"] == path) {
                return object;
            }
        }
        throw std::runtime_error("no object " + path + " in the dump");
    }
    static const nlohmann::json& Fields(const nlohmann::json& object, const std::string& type) {
        for (const nlohmann::json& component : object["components"]) {
            if (component["type"] == type) {
                return component["fields"];
            }
        }
        throw std::runtime_error("no " + type + " on " + object["path"].get<std::string>());
    }

    std::filesystem::path folder;
};

} // namespace game_test
