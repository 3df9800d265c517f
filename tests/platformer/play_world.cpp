/*
 * Builds a game world from a scene file and drives it frame by frame for the platformer tests. Key
 * changes go into that world's input queue, so they act only once Step runs the next frame.
 * Objects and their components are looked up by name at each call and nothing is cached.
 */
#include "play_world.h"

#include "app/program_setup.h"
#include "engine/input/input_system.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/scene_manager.h"
#include "platformer/camera/player_camera.h"
#include "platformer/player/player_health.h"
#include "platformer/player/player_mover.h"

#include <filesystem>
#include <stdexcept>

namespace platformer_test {

PlayWorld::PlayWorld(const std::string& sceneFile)
    : world_(game_app::MakeWorld({PLATFORMER_ASSETS, ""}, false)) {
    // A relative name such as field.scene.json is taken from the test data folder, while an
    // absolute path is loaded as given.
    const std::filesystem::path file(sceneFile);
    engine::SceneManager::Of(*world_).LoadFileNow(
        file.is_absolute() ? file : std::filesystem::path(PLATFORMER_TEST_DATA) / file);
}

void PlayWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runner_.Step(*world_, plan_);
    }
}

void PlayWorld::Press(engine::Key key) {
    engine::InputSystem::Of(*world_).QueueKey(key, true);
}

void PlayWorld::Release(engine::Key key) {
    engine::InputSystem::Of(*world_).QueueKey(key, false);
}

engine::SceneObject& PlayWorld::Find(const std::string& name) {
    engine::SceneObject* found = world_->FindByName(name);
    if (found == nullptr) {
        // Throwing ends the test with the missing name in its message, so callers can use the
        // reference without a null check.
        throw std::runtime_error("no object named " + name);
    }
    return *found;
}

PlayerMover& PlayWorld::mover() {
    return *player().Get<PlayerMover>();
}

PlayerHealth& PlayWorld::health() {
    return *player().Get<PlayerHealth>();
}

PlayerCamera& PlayWorld::camera() {
    return *Find("Main Camera").Get<PlayerCamera>();
}

engine::SceneObject& PlayWorld::AddBox(const std::string& name, engine::Vector3 low,
                                       engine::Vector3 high, bool trigger, const std::string& tag) {
    engine::SceneObject& box = world_->CreateObject(name);
    box.tag = tag;
    // Corners (0, 0, 0) and (2, 1, 4) give centre (1, 0.5, 2) and size (2, 1, 4); low must not
    // exceed high on an axis, or that size turns negative.
    box.transform().SetPosition((low + high) * 0.5f);
    auto& collider = box.Add<engine::BoxCollider>();
    collider.SetSize(high - low);
    collider.SetTrigger(trigger);
    return box;
}

} // namespace platformer_test
