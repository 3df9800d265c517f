/*
 * Runs the game program through the shell and reads back the state it dumps as JSON. RunGame
 * builds the command line around fresh temporary files, waits for the program to end, parses its
 * output and removes the files; the lookup functions then search the returned dump. They return
 * pointers and references into the JSON they were given, so that JSON must outlive the results.
 */
#include "tests/support/game_program.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace test_support {

namespace {

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// is written as close, escaped quote, reopen: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

// Only makes up a name and creates no file. The atomic counter keeps calls from several threads
// apart.
std::filesystem::path TempPath(const std::string& stem, const std::string& extension) {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("game_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + stem +
            extension);
}

namespace {

const nlohmann::json* FindObjectWith(const nlohmann::json& dump, const char* key,
                                     const std::string& value) {
    for (const nlohmann::json& object : dump.at("objects")) {
        // at throws when the key is absent, so a null result means that no object matched, not
        // that the dump was malformed.
        if (object.at(key) == value) {
            return &object;
        }
    }
    return nullptr;
}

} // namespace

const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path) {
    return FindObjectWith(dump, "path", path);
}

const nlohmann::json* FindObjectNamed(const nlohmann::json& dump, const std::string& name) {
    return FindObjectWith(dump, "name", name);
}

const nlohmann::json& ObjectAt(const nlohmann::json& dump, const std::string& path) {
    if (const nlohmann::json* object = FindObject(dump, path)) {
        return *object;
    }
    throw std::runtime_error("no object at " + path);
}

const nlohmann::json& FieldsOf(const nlohmann::json& object, const std::string& type) {
    for (const nlohmann::json& component : object.at("components")) {
        if (component.at("type") == type) {
            return component.at("fields");
        }
    }
    throw std::runtime_error("no " + type + " on " + object.value("path", "?"));
}

GameResult RunGame(const std::filesystem::path& program, const GameRun& run) {
    const std::filesystem::path dump = TempPath("dump", ".json");
    const std::filesystem::path trace = TempPath("trace", ".jsonl");
    const std::filesystem::path prefs = TempPath("prefs", ".json");
    std::string command = Quoted(program.string()) + " run --headless --scene " +
                          Quoted(run.scene.string()) + " --frames " + std::to_string(run.frames) +
                          " --seed " + std::to_string(run.seed) + " --dump " +
                          Quoted(dump.string()) + " --prefs " + Quoted(prefs.string());
    if (!run.input.empty()) {
        command += " --input " + Quoted(run.input.string());
    }
    if (run.traceEvery > 0) {
        command += " --dump-every " + std::to_string(run.traceEvery) + " --trace " +
                   Quoted(trace.string());
    }
    if (!run.extraOptions.empty()) {
        // Left unquoted on purpose, so the shell splits it into separate options; a value with
        // spaces needs its own quotes.
        command += " " + run.extraOptions;
    }
    command += " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0) {
        // The status is what std::system returned, which on Linux is a wait status: an exit code
        // of 1 appears as 256. The program's own output is discarded, so the command is included
        // for running it again by hand.
        throw std::runtime_error("the game program failed (" + std::to_string(status) +
                                 "): " + command);
    }
    GameResult result;
    result.dump = nlohmann::json::parse(std::ifstream(dump));
    if (run.traceEvery > 0) {
        std::ifstream lines(trace);
        // The trace holds one JSON document per line, so it is parsed line by line, unlike the
        // dump.
        for (std::string line; std::getline(lines, line);) {
            result.trace.push_back(nlohmann::json::parse(line));
        }
    }
    for (const auto& path : {dump, trace, prefs}) {
        // With an error code, a file that cannot be removed does not throw and cost the caller a
        // good result.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return result;
}

} // namespace test_support
