#include "arena_world.h"

#include "app/program_setup.h"
#include "engine/scene/scene_manager.h"

namespace arena_test {

ArenaWorld::ArenaWorld(const std::filesystem::path& sceneFile, unsigned seed,
                       const std::filesystem::path& input)
    : world_(game_app::MakeWorld({ARENA_ASSETS, ""}, false)) {
    world_->random.Seed(seed);
    if (!input.empty()) {
        script_ = engine::InputScript::ReadFile(input);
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

} // namespace arena_test
