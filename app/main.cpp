/*
 * Turns the command line into a run of the game, a check of files or a listing. Options are
 * declared first and bound to local variables; parsing then fills these, applies the checks and
 * calls the command callbacks, which catch what a check on a single value cannot. After a good
 * parse the file size limit is set and the chosen command supplies the exit code. A bad command
 * line, or one without a command, ends with the usage code instead.
 */
#include "app/commands.h"
#include "app/option_checks.h"
#include "engine/core/file_text.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <iostream>

namespace {

// The exit code of a command line that cannot be run: the usual one for usage errors.
constexpr int kUsageExitCode = 2;

// "run, validate and list": the program's commands, for messages.
std::string CommandList(const CLI::App& app) {
    // The filter that accepts everything matters: without one, the library returns only the
    // commands found on this command line, not the declared ones.
    const std::vector<const CLI::App*> commands =
        app.get_subcommands([](const CLI::App*) { return true; });
    std::string list;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i > 0) {
            // The last name is joined with "and", the earlier ones with commas.
            list += i + 1 == commands.size() ? " and " : ", ";
        }
        list += commands[i]->get_name();
    }
    return list;
}

// One line that says what is wrong with the command line, after the program and command.
std::string UsageProblem(const CLI::App& app, const CLI::ParseError& error) {
    // Called without a filter, this gives the commands that were parsed, so the message can name
    // the one in use. At most one is allowed, so the front entry is enough.
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (chosen.empty()) {
        const std::vector<std::string> extras = app.remaining();
        // A stray word such as "rnu" is reported as an unknown command together with the valid
        // ones. A leftover that starts with a dash is an option, and for that the library's own
        // message is used.
        if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr && !extras.empty() &&
            !extras.front().starts_with('-')) {
            return "game: unknown command '" + extras.front() + "': the commands are " +
                   CommandList(app);
        }
        return std::string("game: ") + error.what();
    }
    return "game " + chosen.front()->get_name() + ": " + error.what();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"The game: runs scenes, checks scene files and lists what the game is made of."};
    // Zero commands are accepted here so that a bare call passes the parser and reaches the help
    // text at the end of main.
    app.require_subcommand(0, 1);
    app.fallthrough(); // --assets may follow the command, too
    app.footer("Exit codes: 0 when all went well, 1 when the run or a check failed, 2 when the "
               "command line is wrong. Without a command, game prints this usage and exits "
               "with 2.");
    game_app::ProgramPaths paths;
    app.add_option("--assets", paths.assets, "Asset folder (default: the game's own)")
        ->check(game_app::AnExistingFolder());
    // Held in MiB while parsing and turned back into bytes afterwards. The upper bound of 1 << 20
    // MiB is 2 to the power of 40 bytes, which leaves the multiplication far from overflowing.
    std::uintmax_t maxFileMb = engine::kDefaultFileSizeLimit / engine::kMebibyte;
    app.add_option("--max-file-mb", maxFileMb,
                   "Largest scene, template, asset, input-script or preferences file read, in MiB")
        ->check(game_app::WholeNumberIn(1, 1 << 20))
        ->capture_default_str();

    game_app::RunOptions run;
    CLI::App* runCommand = app.add_subcommand("run", "Run the game");
    runCommand
        ->add_option("--scene", run.scene,
                     "Scene name from the build list, or a scene file (default: the "
                     "build list's default scene)")
        ->check(game_app::NotEmpty("a scene name or a scene file"));
    runCommand->add_flag("--headless", run.headless, "Run without a window");
    runCommand->add_flag("--edit", run.edit,
                         "Start editing: game time stands still and only level-building aids "
                         "run; in the window F10 switches between playing and editing and "
                         "Ctrl+S saves the scene to its file");
    // The option is kept in a variable so that --seconds can exclude it: a run is limited by
    // frames or by time, not by both.
    CLI::Option* frames = runCommand->add_option("--frames", run.frames, "Stop after N frames")
                              ->check(game_app::WholeNumberFrom(0));
    runCommand->add_option("--seconds", run.seconds, "Stop after S seconds of real time")
        ->check(game_app::NumberAbove(0.0))
        ->excludes(frames);
    runCommand->add_option("--fps", run.fps, "Frames a second (headless: fixed steps)")
        ->check(game_app::NumberIn(1.0, 1000.0))
        ->capture_default_str();
    runCommand->add_flag("--fixed-steps", run.fixedSteps,
                         "Window: each frame advances 1/fps of time, as headless runs do, so a "
                         "scripted run shows the same frames every time (for screenshots)");
    // The upper bound is the largest value the unsigned field can hold, so an accepted seed fits.
    runCommand->add_option("--seed", run.seed, "Seed of the random numbers")
        ->check(game_app::WholeNumberIn(0, UINT_MAX));
    runCommand
        ->add_option("--time-scale", run.timeScale, "Game time a second of real time at the start")
        ->check(game_app::NumberIn(0.0, 100.0))
        ->capture_default_str();
    runCommand->add_option("--input", run.input, "Input script of timed events")
        ->check(game_app::AnExistingFile());
    runCommand->add_option("--dump", run.dump, "Write the state at the end to this JSON file");
    CLI::Option* trace =
        runCommand->add_option("--trace", run.trace, "Write the state every N frames (JSON lines)");
    runCommand->add_option("--dump-every", run.dumpEvery, "Frames between trace lines")
        ->check(game_app::WholeNumberFrom(1))
        ->needs(trace);
    // Completes a mutual dependency, so either option without the other is an error. It stands
    // here because --dump-every must be declared before it can be named.
    trace->needs("--dump-every");
    CLI::Option* screenshot = runCommand->add_option(
        "--screenshot", run.screenshot, "Save a picture of a frame; the run goes on to its end");
    runCommand->add_option("--at-frame", run.atFrame, "The frame of --screenshot")
        ->check(game_app::WholeNumberFrom(1))
        ->needs(screenshot);
    // The same pairing as for the trace: a picture needs a frame number, and a frame number needs
    // a picture.
    screenshot->needs("--at-frame");
    runCommand->add_option("--prefs", run.paths.prefs,
                           "Preferences file (default: the user's data folder)");
    // Runs during parsing, once the options of this command are filled in, so it can judge them
    // together. Throwing the library's validation error sends the message through the same handler
    // as a malformed option: one line on stderr and exit code 2.
    runCommand->callback([&run] {
        if (const std::string problem = game_app::RunOptionsProblem(run); !problem.empty()) {
            throw CLI::ValidationError(problem);
        }
    });

    std::vector<std::string> files;
    CLI::App* validateCommand =
        app.add_subcommand("validate", "Check scene and template files and print warnings");
    validateCommand->add_option("files", files, "Files to check")
        ->check(game_app::AnExistingFile());
    validateCommand->callback([&files] {
        // The check on the option looks at the files given, so an empty list passes it and has to
        // be caught here.
        if (files.empty()) {
            throw CLI::ValidationError("give at least one scene or template file to check");
        }
    });

    CLI::App* listCommand =
        app.add_subcommand("list", "List the scenes, component types and trigger-box menus");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // The library reports a request for help as an exception too, with exit code 0; its exit
        // call prints the help text and returns that code.
        if (error.get_exit_code() == 0) {
            return app.exit(error); // the help asked for
        }
        std::cerr << UsageProblem(app, error) << "\n"
                  << "game --help and game COMMAND --help show what is allowed.\n";
        return kUsageExitCode;
    }

    // Set before any command starts, so the limit is in place when files are read. A value of 3
    // becomes 3,145,728 bytes.
    engine::SetFileSizeLimit(maxFileMb * engine::kMebibyte);

    // The asset folder is an option of the program and the preferences file one of the run
    // command, so they land in different structs. Copying just this member keeps the preferences
    // path already parsed into the run options.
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
    // Reached when no command was given. The help goes to stderr because this counts as a usage
    // error, unlike help that was asked for.
    std::cerr << app.help();
    return kUsageExitCode;
}
