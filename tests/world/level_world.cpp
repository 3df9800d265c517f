#include "level_world.h"

#include "app/program_setup.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/scene_manager.h"

#include <stdexcept>

namespace world_test {

LevelWorld::LevelWorld() : LevelWorld(std::string(WORLD_TEST_DATA) + "/empty.scene.json") {}

LevelWorld::LevelWorld(const std::string& sceneFile) : LevelWorld(WORLD_ASSETS, sceneFile) {}

LevelWorld::LevelWorld(const std::string& assetFolder, const std::string& sceneFile)
    : world_(game_app::MakeWorld({assetFolder, ""}, false)) {
    engine::SceneManager::Of(*world_).LoadFileNow(sceneFile);
}

void LevelWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runner_.Step(*world_, plan_);
    }
}

engine::SceneObject& LevelWorld::Find(const std::string& name) {
    engine::SceneObject* found = world_->FindByName(name);
    if (found == nullptr) {
        throw std::runtime_error("no object named " + name);
    }
    return *found;
}

engine::SceneObject& LevelWorld::AddBox(const std::string& name, engine::Vector3 center,
                                        engine::Vector3 size, bool trigger) {
    engine::SceneObject& box = world_->CreateObject(name);
    box.transform().SetPosition(center);
    auto& collider = box.Add<engine::BoxCollider>();
    collider.size = size;
    collider.trigger = trigger;
    return box;
}

} // namespace world_test
