#pragma once

#include "engine/core/world.h"
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace physics_test {

// Writes every contact callback it gets as "Callback:other" into a shared journal and keeps
// the last collision it was told about.
class Probe : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Probe>& t) { t.Extends<engine::Behaviour>(); }

    std::vector<std::string>* journal = nullptr;
    engine::Collision lastCollision;
    std::vector<engine::ControllerHit> controllerHits;

    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other.object()); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other.object()); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other.object()); }
    void OnCollisionEnter(const engine::Collision& c) override { Record("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Record("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Record("CollisionExit", c); }
    void OnControllerHit(const engine::ControllerHit& hit) override {
        controllerHits.push_back(hit);
        Note("ControllerHit", *hit.object);
    }

private:
    void Record(const char* what, const engine::Collision& collision) {
        lastCollision = collision;
        Note(what, *collision.object);
    }
    void Note(const char* what, const engine::SceneObject& other) {
        if (journal != nullptr) {
            journal->push_back(object().name + "." + what + ":" + other.name);
        }
    }
};

// A world with physics and helpers to put simple bodies into it.
class PhysicsScene : public ::testing::Test {
protected:
    engine::World world;
    engine::PhysicsSystem& physics =
        world.AddSystem(std::make_unique<engine::PhysicsSystem>(world));
    std::vector<std::string> journal;

    engine::SceneObject& Object(const std::string& name, engine::Vector3 position,
                                engine::Transform* parent = nullptr) {
        engine::SceneObject& object = world.CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    engine::BoxCollider& Box(engine::SceneObject& object, engine::Vector3 size = {1, 1, 1},
                             bool trigger = false) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    engine::SphereCollider& Sphere(engine::SceneObject& object, float radius = 0.5f,
                                   bool trigger = false) {
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }
    engine::Rigidbody& Body(engine::SceneObject& object, bool kinematic = false,
                            bool gravity = true) {
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.isKinematic = kinematic;
        body.useGravity = gravity;
        return body;
    }
    Probe& Listen(engine::SceneObject& object) {
        auto& probe = object.AddComponent<Probe>();
        probe.journal = &journal;
        return probe;
    }
    // One physics step a frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(engine::Clock::kFixedStep);
        }
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace physics_test
