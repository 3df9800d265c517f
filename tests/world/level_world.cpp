/*
 * Builds a headless world for the tests and steps it frame by frame. The constructors end in one
 * that makes the world over an asset folder and loads a scene file at once, so objects can be
 * found before the first step. Step then runs the world through the runner with the frame rate
 * kept in the plan. The Add functions put together small scenes out of plain objects, boxes and
 * kinematic bodies.
 */
#include "level_world.h"

#include "app/program_setup.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/scene_manager.h"

#include <stdexcept>

namespace level_test {

LevelWorld::LevelWorld(Frames frames)
    : LevelWorld(std::string(LEVEL_TEST_DATA) + "/empty.scene.json") {
    if (frames == Frames::PhysicsSteps) {
        // The frame rate is the inverse of the physics step: 0.02 seconds gives 50 frames a
        // second, and so one physics step a frame.
        plan_.fps = 1.0f / engine::Clock::kPhysicsStep;
    }
}

LevelWorld::LevelWorld(const std::string& sceneFile) : LevelWorld(LEVEL_TEST_ASSETS, sceneFile) {}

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
        // Throwing makes a misspelt name fail the test with that name in the message, and lets
        // callers use the result without a null check.
        throw std::runtime_error("no object named " + name);
    }
    return *found;
}

engine::SceneObject& LevelWorld::Add(const std::string& name, engine::Vector3 position,
                                     const std::string& tag) {
    engine::SceneObject& object = world_->CreateObject(name);
    object.tag = tag;
    object.transform().SetPosition(position);
    return object;
}

engine::Collider& LevelWorld::AddBox(engine::SceneObject& object, engine::Vector3 size,
                                     bool trigger) {
    auto& box = object.Add<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
}

engine::SceneObject& LevelWorld::AddMover(const std::string& name, engine::Vector3 position,
                                          const std::string& tag) {
    engine::SceneObject& mover = Add(name, position, tag);
    AddBox(mover, {0.8f, 1.8f, 0.8f});
    auto& body = mover.Add<engine::RigidBody>();
    // Kinematic and without gravity, the body stays where a test puts it.
    body.SetKinematic(true);
    body.SetGravity(false);
    return mover;
}

} // namespace level_test
