/*
 * Runs a game world for tests without a window, one frame at a time. Key changes are queued in the
 * input system, and the next step of the runner takes them in together with the plan, which may
 * carry a timed script.
 */
#include "bear_world.h"

#include "app/program_setup.h"
#include "engine/input/input_system.h"
#include "engine/scene/asset_folder.h"
#include "engine/scene/scene_manager.h"

namespace bear_test {

BearWorld::BearWorld() : world_(game_app::MakeWorld({BEAR_ASSETS, ""}, false)) {}

void BearWorld::Load(const std::string& scene) {
    engine::SceneManager::Of(*world_).LoadFileNow(
        engine::AssetFolder(BEAR_ASSETS).SceneFile(scene));
}

void BearWorld::Follow(const std::filesystem::path& script) {
    script_ = engine::InputScript::ReadFile(script);
    // The plan holds only a pointer into script_, so it is set again whenever the script is
    // replaced.
    plan_.script = &*script_;
}

void BearWorld::Press(std::initializer_list<engine::Key> keys) {
    for (const engine::Key key : keys) {
        Hold(key);
        releaseNext_.push_back(key);
    }
}

void BearWorld::Hold(engine::Key key) {
    engine::InputSystem::Of(*world_).QueueKey(key, true);
}

void BearWorld::Release(engine::Key key) {
    engine::InputSystem::Of(*world_).QueueKey(key, false);
}

void BearWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runner_.Step(*world_, plan_);
        // Queued after the frame has run, so a pressed key is down for exactly one frame before
        // its release arrives.
        for (const engine::Key key : releaseNext_) {
            Release(key);
        }
        releaseNext_.clear();
    }
}

void BearWorld::StepUntil(float gameTime) {
    while (world_->clock.gameTime() < gameTime) {
        Step();
    }
}

} // namespace bear_test
