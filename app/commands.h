#pragma once

#include "app/program_setup.h"

#include <optional>
#include <string>
#include <vector>

namespace game_app {

struct RunOptions {
    ProgramPaths paths;
    std::string scene;
    bool headless = false;
    bool edit = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    double fps = 60.0;
    bool fixedSteps = false;
    std::optional<unsigned> seed;
    double timeScale = 1.0;
    std::string input;
    std::string dump;
    int dumpEvery = 0;
    std::string trace;
    std::string screenshot;
    int atFrame = 0;
};

// Why these options can make no run, in one sentence; empty when they can.
std::string RunOptionsProblem(const RunOptions& options);

// Each returns the program's exit code; problems are one clear line on stderr.
int RunCommand(const RunOptions& options);
int ValidateCommand(const ProgramPaths& paths, const std::vector<std::string>& files);
int ListCommand(const ProgramPaths& paths);

} // namespace game_app
