/*
 * Builds a world from the game's own setup, loads an empty scene into it and gives tests short
 * ways to fill and run it. The helpers stack: a mover is a plain object with a solid box and a
 * body added. Tests place objects, run frames and then read positions or the number of logged
 * errors.
 */
#include "step_world.h"

#include "app/program_setup.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/scene_manager.h"

namespace level_test {

StepWorld::StepWorld() : world_(game_app::MakeWorld({LEVEL_TEST_ASSETS, ""}, false)) {
    engine::SceneManager::Of(*world_).LoadFileNow(std::string(LEVEL_TEST_DATA) +
                                                  "/empty.scene.json");
}

void StepWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Each frame is given exactly one physics step of time, so Step(10) covers ten steps, or
        // 0.2 s.
        world_->Frame(engine::Clock::kPhysicsStep);
    }
}

engine::SceneObject& StepWorld::Add(const std::string& name, engine::Vector3 position,
                                    const std::string& tag) {
    engine::SceneObject& object = world_->CreateObject(name);
    object.tag = tag;
    object.transform().SetPosition(position);
    return object;
}

engine::Collider& StepWorld::AddBox(engine::SceneObject& object, engine::Vector3 size,
                                    bool trigger) {
    auto& box = object.Add<engine::BoxCollider>();
    box.size = size;
    box.trigger = trigger;
    return box;
}

engine::SceneObject& StepWorld::AddMover(const std::string& name, engine::Vector3 position,
                                         const std::string& tag) {
    engine::SceneObject& mover = Add(name, position, tag);
    AddBox(mover, {0.8f, 1.8f, 0.8f}, false);
    auto& body = mover.Add<engine::RigidBody>();
    // Kinematic and without gravity, the mover stays where a test puts it instead of falling or
    // being pushed, so exact position checks hold.
    body.kinematic = true;
    body.gravity = false;
    return mover;
}

int StepWorld::Errors() const {
    // The count covers the log of the whole world, so an error from another object also shows up
    // in a test's total.
    return world_->log.CountOf(engine::LogLevel::Error);
}

} // namespace level_test
