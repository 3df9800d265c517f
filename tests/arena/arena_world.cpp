/*
 * Runs an arena scene inside the test process, without starting the program. The constructor makes
 * the world, seeds it, attaches an optional input script and loads the scene; the stepping methods
 * then advance it through one runner and one plan. RunInside wraps this into a whole run that
 * returns the final dump and the states of chosen frames.
 */
#include "arena_world.h"

#include "app/program_setup.h"
#include "app/state_dump.h"
#include "engine/scene/scene_manager.h"

namespace arena_test {

ArenaWorld::ArenaWorld(const std::filesystem::path& sceneFile, unsigned seed,
                       const std::filesystem::path& input)
    : world_(game_app::MakeWorld({ARENA_ASSETS, ""}, false)) {
    // Seeded before the scene loads, so random values drawn from it while loading follow the seed
    // too.
    world_->random.Seed(seed);
    if (!input.empty()) {
        script_ = engine::InputScript::ReadFile(input);
        // The plan points into script_, so script_ must stay in place while the plan is used.
        plan_.script = &*script_;
    }
    engine::SceneManager::Of(*world_).LoadFileNow(sceneFile);
}

void ArenaWorld::Step() {
    runner_.Step(*world_, plan_);
}

void ArenaWorld::StepUntil(float gameTime) {
    while (time() < gameTime) {
        Step();
    }
}

void ArenaWorld::RunTo(int frame, const std::function<void(engine::World&)>& afterFrame) {
    plan_.frameLimit = frame;
    plan_.afterFrame = afterFrame;
    runner_.Run(*world_, plan_);
    // Cleared so that later steps do not see this limit or call afterFrame, which may refer to
    // locals of a caller that has returned.
    plan_.frameLimit.reset();
    plan_.afterFrame = nullptr;
}

GameResult RunInside(const GameRun& run, const std::set<int>& dumpFrames) {
    const std::filesystem::path scene =
        run.scene.is_absolute() ? run.scene : DataFile(run.scene.string());
    ArenaWorld arena(scene, static_cast<unsigned>(run.seed), run.input);
    GameResult result;
    arena.RunTo(run.frames, [&](engine::World& world) {
        if (dumpFrames.contains(world.clock.frameCount())) {
            result.trace.push_back(game_app::DumpState(world));
        }
    });
    result.dump = game_app::DumpState(arena.world());
    return result;
}

// Both ends count: 2, 6, 2 gives 2, 4 and 6. The step must be above 0 for the loop to end.
std::set<int> Frames(int first, int last, int step) {
    std::set<int> frames;
    for (int frame = first; frame <= last; frame += step) {
        frames.insert(frame);
    }
    return frames;
}

} // namespace arena_test
