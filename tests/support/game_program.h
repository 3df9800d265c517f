#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// One headless run of the game program, with its own temporary dump, trace and preferences.
struct GameRun {
    std::filesystem::path scene; // a scene file, or the name of a scene of the asset folder
    int frames = 100;
    int seed = 1;
    std::filesystem::path input; // optional input script
    int traceEvery = 0;          // > 0: the program also traces the state every N frames
    std::string extraOptions{};  // more options, written as on a command line
};

struct GameResult {
    nlohmann::json dump;
    std::vector<nlohmann::json> trace;
};

// Runs the program and returns its final state dump (and trace); throws when it fails.
GameResult RunGame(const std::filesystem::path& program, const GameRun& run);

// Readers of a dump: the object with this path or name (the first of that name), or null; the
// object at the path and the fields of the first component of a type, which throw when missing.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path);
const nlohmann::json* FindObjectNamed(const nlohmann::json& dump, const std::string& name);
const nlohmann::json& ObjectAt(const nlohmann::json& dump, const std::string& path);
const nlohmann::json& FieldsOf(const nlohmann::json& object, const std::string& type);

// A fresh path in the temporary folder, unique to this test program and call.
std::filesystem::path TempPath(const std::string& stem, const std::string& extension);

} // namespace test_support
