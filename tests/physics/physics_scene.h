/*
 * Gives the physics tests a world with a physics system, short helpers that put colliders and
 * bodies into it, and a probe that logs callbacks. A test builds its objects, calls Listen on
 * those it wants to watch, advances time with Step and then reads poses or counts journal entries.
 * All probes of a test write to the fixture's one journal, so entries of different objects stand
 * in the order they came.
 */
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

    // Borrowed, and null until Listen sets it. Without a journal nothing is logged, but contacts
    // and controller hits are still kept.
    std::vector<std::string>* journal = nullptr;
    engine::Contact lastContact;
    std::vector<engine::ControllerHit> controllerHits;

    void OnOverlapEnter(engine::Collider& other) override { Note("OverlapEnter", other.object()); }
    void OnOverlapStay(engine::Collider& other) override { Note("OverlapStay", other.object()); }
    void OnOverlapLeave(engine::Collider& other) override { Note("OverlapLeave", other.object()); }
    void OnContactEnter(const engine::Contact& c) override { Record("ContactEnter", c); }
    void OnContactStay(const engine::Contact& c) override { Record("ContactStay", c); }
    void OnContactLeave(const engine::Contact& c) override { Record("ContactLeave", c); }
    void OnControllerHit(const engine::ControllerHit& hit) override {
        controllerHits.push_back(hit);
        Note("ControllerHit", *hit.object);
    }

private:
    void Record(const char* what, const engine::Contact& contact) {
        lastContact = contact;
        Note(what, *contact.object);
    }
    void Note(const char* what, const engine::SceneObject& other) {
        if (journal != nullptr) {
            // For example "Area.OverlapEnter:Mover": the listening object comes first, the other
            // party last.
            journal->push_back(object().name + "." + what + ":" + other.name);
        }
    }
};

// A world with physics and helpers to put simple bodies into it.
class PhysicsScene : public ::testing::Test {
protected:
    engine::World world;
    // Initialised from world, so it must stay declared after it.
    engine::PhysicsSystem& physics =
        world.AddSystem(std::make_unique<engine::PhysicsSystem>(world));
    std::vector<std::string> journal;

    engine::SceneObject& Object(const std::string& name, engine::Vector3 position,
                                engine::Transform* parent = nullptr) {
        engine::SceneObject& object = world.CreateObject(name, parent);
        // Set after parenting and in world space: a child at y = 2.5 under a parent at y = 3 hangs
        // 0.5 below it.
        object.transform().SetPosition(position);
        return object;
    }
    // The size is the full edge length, not Bullet's half extents.
    engine::BoxCollider& Box(engine::SceneObject& object, engine::Vector3 size = {1, 1, 1},
                             bool trigger = false) {
        auto& box = object.Add<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    engine::SphereCollider& Sphere(engine::SceneObject& object, float radius = 0.5f,
                                   bool trigger = false) {
        auto& sphere = object.Add<engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(trigger);
        return sphere;
    }
    engine::RigidBody& Body(engine::SceneObject& object, bool kinematic = false,
                            bool gravity = true) {
        auto& body = object.Add<engine::RigidBody>();
        body.SetKinematic(kinematic);
        body.SetGravity(gravity);
        return body;
    }
    Probe& Listen(engine::SceneObject& object) {
        auto& probe = object.Add<Probe>();
        probe.journal = &journal;
        return probe;
    }
    // One physics step a frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // A frame as long as the physics step leaves no time over, so frames and steps stay in
            // line.
            world.Frame(engine::Clock::kPhysicsStep);
        }
    }
    // Matches whole entries only; "OverlapEnter" alone would count nothing.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

// The tolerance holds for each axis separately, and a failing axis doesn't hide the others.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace physics_test
