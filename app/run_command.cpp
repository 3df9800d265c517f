/*
 * Carries out one run of the game from its options: it picks a runner, builds and seeds a world,
 * loads the scene, and hands the runner a plan of what to do around the frames. When the frames
 * are over, it writes preferences and dumps and prints a summary. Failures on the way are thrown
 * as exceptions, which RunCommand turns into a message and exit code 1. RunOptionsProblem judges
 * combinations of options without building a world, using the same frame limit as the run.
 */
#include "app/commands.h"

#include "app/number_text.h"
#include "app/runner.h"
#include "app/state_dump.h"
#ifdef GAME_HAS_WINDOW
#include "app/window_runner.h"
#endif
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_writer.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

namespace game_app {

namespace {

// Where the run fails before its first frame: a bad file, scene or option.
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A variable that is set but empty counts as no display. No connection is tried, so true means
// only that one is named.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// A scene is a file when such a file exists or the text looks like a path.
std::filesystem::path SceneFileOf(const engine::SceneManager& scenes,
                                  const std::filesystem::path& assets, const std::string& scene) {
    std::error_code missing;
    // A bare name is also looked up in the working directory, and a regular file found there wins
    // over a scene of that name in the build list. A folder of that name does not. An empty text
    // matches none of these tests and goes on to the default scene.
    const bool looksLikeFile = scene.find('/') != std::string::npos || scene.ends_with(".json") ||
                               std::filesystem::is_regular_file(scene, missing);
    if (looksLikeFile) {
        return scene;
    }
    const std::string name = scene.empty() ? scenes.buildList().defaultScene : scene;
    if (name.empty()) {
        throw RunError("no --scene given and the build list has no default scene");
    }
    if (!scenes.buildList().Contains(name)) {
        throw RunError("unknown scene '" + name +
                       "': it is not in the build list (game list shows the scenes) and no such "
                       "file exists");
    }
    return engine::AssetFolder(assets).SceneFile(name);
}

// Warnings and errors go to the terminal too, those of the start-up included.
void EchoProblems(engine::World& world) {
    const auto echo = [](const engine::LogLine& line) {
        if (line.level != engine::LogLevel::Info) {
            std::cerr << "[frame " << line.frame << "] " << engine::LogLevelName(line.level) << ": "
                      << line.text << "\n";
        }
    };
    for (const engine::LogLine& line : world.log.lines()) {
        echo(line);
    }
    world.log.SetSink(echo);
}

void WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text << "\n";
    // A failed open leaves the stream in a failed state, so this check after the write catches
    // that as well.
    if (!out) {
        throw RunError("cannot write " + file);
    }
}

// Only the scene the run started with goes back to its file; nothing is written on a failure.
void SaveEditedScene(engine::World& world, const std::string& sceneName,
                     const std::filesystem::path& file) {
    // The scene is looked up by name at each save, because it may have been unloaded since the run
    // began and a kept pointer would then dangle.
    const engine::Scene* scene = world.FindScene(sceneName);
    if (scene == nullptr) {
        world.log.Warning("not saved: the scene " + sceneName + " is no longer loaded");
        return;
    }
    // A failed save becomes a log line, so the exception does not end the run.
    try {
        engine::SaveSceneFile(world, *scene, file);
        world.log.Info("saved the scene " + sceneName + " to " + file.string());
    } catch (const std::exception& error) {
        world.log.Error("not saved: " + file.string() + ": " + error.what());
    }
}

// The last frame of a run that has one: --frames, or --seconds at --fps.
std::optional<int> FrameLimitOf(const RunOptions& options) {
    // A frame count wins over a duration when both are given.
    if (options.frames) {
        return options.frames;
    }
    if (options.seconds) {
        // Rounds to the nearest frame: 1.5 seconds at 60 fps give 90, while 0.005 seconds give 0.3
        // and so 0, which RunOptionsProblem refuses.
        return static_cast<int>(std::lround(*options.seconds * options.fps));
    }
    return std::nullopt;
}

void PrintSummary(const engine::World& world, unsigned seed) {
    std::size_t objects = 0;
    world.ForEachObject([&](engine::SceneObject&) { ++objects; });
    std::string scenes;
    for (const auto& scene : world.scenes()) {
        scenes += (scenes.empty() ? "" : ", ") + scene->name();
    }
    const auto frames = world.clock.frameCount();
    std::cout << "ran " << frames << (frames == 1 ? " frame (" : " frames (")
              << world.clock.gameTime() << " s of game time, seed " << seed << ") of " << scenes
              << ": " << objects << " objects, " << world.log.CountOf(engine::LogLevel::Warning)
              << " warnings, " << world.log.CountOf(engine::LogLevel::Error) << " errors\n";
}

// A window when there is a display and it is not declined; pictures need one.
std::unique_ptr<Runner> ChooseRunner(const RunOptions& options) {
    // Asking for a screenshot does not override --headless. Where no window can be had, the
    // request is refused here, before a world is built.
    const bool window = !options.headless && HasDisplay();
#ifdef GAME_HAS_WINDOW
    if (window) {
        return std::make_unique<WindowRunner>(AssetFolderOf(options.paths));
    }
    if (!options.screenshot.empty()) {
        throw RunError("--screenshot needs a window: run without --headless on a display");
    }
#else
    if (!options.screenshot.empty()) {
        throw RunError("--screenshot needs a window, and this build of the game has none");
    }
    if (window) {
        std::cerr << "game: this build has no window; running headless\n";
    }
#endif
    return std::make_unique<HeadlessRunner>();
}

int Run(const RunOptions& options) {
    const std::unique_ptr<Runner> runner = ChooseRunner(options);
    // The plan gets a bare pointer into this optional, so the script must stay in place until the
    // runner returns.
    std::optional<engine::InputScript> script;
    if (!options.input.empty()) {
        script = engine::InputScript::ReadFile(options.input);
    }
    // Opened before the world is built, so a bad path fails early. Opening also empties a trace
    // file that already exists.
    std::ofstream trace;
    if (!options.trace.empty()) {
        trace.open(options.trace);
        if (!trace) {
            throw RunError("cannot write the trace " + options.trace);
        }
    }

    std::unique_ptr<engine::World> world = MakeWorld(options.paths, true);
    EchoProblems(*world);
    // The chosen seed is kept for the summary, so a run without --seed can be started again with
    // the same one. Seeding comes before the scene loads, so random draws during loading depend on
    // it too.
    const unsigned seed = options.seed ? *options.seed : std::random_device{}();
    world->random.Seed(seed);
    // Before the scene starts, so what the scene does with the time scale still holds.
    world->clock.SetTimeScale(static_cast<float>(options.timeScale));
    engine::SceneManager& scenes = engine::SceneManager::Of(*world);
    const std::filesystem::path sceneFile =
        SceneFileOf(scenes, AssetFolderOf(options.paths), options.scene);
    // The name is copied, since the save callback needs it even after the scene is gone.
    const std::string sceneName = scenes.LoadFileNow(sceneFile).name();
    world->editing = options.edit;

    RunPlan plan;
    plan.fps = static_cast<float>(options.fps);
    plan.fixedSteps = options.fixedSteps;
    plan.frameLimit = FrameLimitOf(options);
    plan.script = script ? &*script : nullptr;
    // The test also keeps zero out of the modulo below. With 10, a dump is written when the frame
    // count is 10, 20, 30 and so on.
    if (options.dumpEvery > 0) {
        plan.afterFrame = [&](engine::World& running) {
            if (running.clock.frameCount() % options.dumpEvery == 0) {
                trace << DumpStateText(running) << "\n";
            }
        };
    }
    plan.screenshotFile = options.screenshot;
    plan.screenshotFrame = options.atFrame;
    // The file and name are captured by value, while the world comes in as an argument at each
    // save.
    plan.saveScene = [sceneFile, sceneName](engine::World& running) {
        SaveEditedScene(running, sceneName, sceneFile);
    };
    runner->Run(*world, plan);

    // Preferences are saved before the steps below that can throw, so a dump that can't be written
    // does not lose them.
    engine::Preferences::Of(*world).Save();
    if (!options.dump.empty()) {
        WriteText(options.dump, DumpStateText(*world, 2));
    }
    // Flushing pushes out buffered text, so a late write error is seen here. A write that failed
    // during the run leaves the stream failed and is reported here too.
    if (trace.is_open() && !trace.flush()) {
        throw RunError("cannot write the trace " + options.trace);
    }
    const auto frame = world->clock.frameCount();
    // The game may quit before the screenshot frame even when the options agreed: ending at frame
    // 30 with --at-frame 50 is an error, ending at exactly 50 is not.
    if (!options.screenshot.empty() && frame < options.atFrame) {
        throw RunError("the run ended at frame " + std::to_string(frame) + ", before --at-frame " +
                       std::to_string(options.atFrame) + "; no screenshot written");
    }
    PrintSummary(*world, seed);
    return 0;
}

} // namespace

std::string RunOptionsProblem(const RunOptions& options) {
    const std::optional<int> frameLimit = FrameLimitOf(options);
    // An absent limit never equals 0, so this holds only for a real limit of zero frames. At 60
    // fps, 0.005 seconds are refused, but 0.01 seconds round up to one frame and pass.
    if (options.seconds && frameLimit == 0) {
        return "--seconds " + NumberText(*options.seconds) + " is less than one frame at --fps " +
               NumberText(options.fps) + " (a frame lasts 1/" + NumberText(options.fps) +
               " of a second)";
    }
    // The last frame itself is allowed: 2 seconds at 60 fps accept --at-frame 120 and refuse 121.
    // Without a limit nothing can be judged yet, and Run checks once the frames are over.
    if (!options.screenshot.empty() && frameLimit && options.atFrame > *frameLimit) {
        return "--at-frame " + std::to_string(options.atFrame) +
               " is after the last frame of the run, " + std::to_string(*frameLimit);
    }
    return "";
}

// RunError derives from std::runtime_error, so this one handler covers it along with standard
// library exceptions.
int RunCommand(const RunOptions& options) {
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "game run: " << error.what() << "\n";
        return 1;
    }
}

} // namespace game_app
