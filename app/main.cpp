#include "app/commands.h"
#include "engine/core/file_text.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"The game: runs scenes, checks scene files and lists what the game is made of."};
    app.require_subcommand(1);
    app.fallthrough(); // --assets may follow the command, too
    game_app::ProgramPaths paths;
    app.add_option("--assets", paths.assets, "Asset folder (default: the game's own)")
        ->check(CLI::ExistingDirectory);
    std::uintmax_t maxFileMb = engine::kDefaultFileSizeLimit / engine::kMebibyte;
    app.add_option("--max-file-mb", maxFileMb,
                   "Largest scene, template, asset, input-script or preferences file read, in MiB")
        ->check(CLI::Range(std::uintmax_t{1}, std::uintmax_t{1} << 20))
        ->capture_default_str();

    game_app::RunOptions run;
    CLI::App* runCommand = app.add_subcommand("run", "Run the game");
    runCommand->add_option("--scene", run.scene,
                           "Scene name from the build list, or a scene file (default: the "
                           "build list's default scene)");
    runCommand->add_flag("--headless", run.headless, "Run without a window");
    CLI::Option* frames = runCommand->add_option("--frames", run.frames, "Stop after N frames")
                              ->check(CLI::NonNegativeNumber);
    runCommand->add_option("--seconds", run.seconds, "Stop after S seconds of real time")
        ->check(CLI::PositiveNumber)
        ->excludes(frames);
    runCommand->add_option("--fps", run.fps, "Frames a second (headless: fixed steps)")
        ->check(CLI::Range(1.0, 1000.0))
        ->capture_default_str();
    runCommand->add_option("--seed", run.seed, "Seed of the random numbers");
    runCommand->add_option("--input", run.input, "Input script of timed events")
        ->check(CLI::ExistingFile);
    runCommand->add_option("--dump", run.dump, "Write the state at the end to this JSON file");
    CLI::Option* trace =
        runCommand->add_option("--trace", run.trace, "Write the state every N frames (JSON lines)");
    runCommand->add_option("--dump-every", run.dumpEvery, "Frames between trace lines")
        ->check(CLI::PositiveNumber)
        ->needs(trace);
    trace->needs("--dump-every");
    CLI::Option* screenshot =
        runCommand->add_option("--screenshot", run.screenshot, "Save a picture of a frame");
    runCommand->add_option("--at-frame", run.atFrame, "The frame of --screenshot")
        ->check(CLI::PositiveNumber)
        ->needs(screenshot);
    screenshot->needs("--at-frame");
    runCommand->add_option("--prefs", run.paths.prefs,
                           "Preferences file (default: the user's data folder)");

    std::vector<std::string> files;
    CLI::App* validateCommand =
        app.add_subcommand("validate", "Check scene and template files and print warnings");
    validateCommand->add_option("files", files, "Files to check")
        ->required()
        ->check(CLI::ExistingFile);

    CLI::App* listCommand =
        app.add_subcommand("list", "List the scenes, component types and trigger-box menus");

    CLI11_PARSE(app, argc, argv);

    engine::SetFileSizeLimit(maxFileMb * engine::kMebibyte);

    run.paths.assets = paths.assets;
    if (runCommand->parsed()) {
        return game_app::RunCommand(run);
    }
    if (validateCommand->parsed()) {
        return game_app::ValidateCommand(paths, files);
    }
    if (listCommand->parsed()) {
        return game_app::ListCommand(paths);
    }
    return 1;
}
