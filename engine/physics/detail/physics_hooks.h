// engine-only: how the physics components tell their system that they joined, changed or
// left, and how a character controller asks it to move.
#pragma once

#include "engine/physics/physics_system.h"

namespace engine::detail {

class PhysicsHooks {
public:
    static void Register(PhysicsSystem& physics, Collider& collider) { physics.Register(collider); }
    static void Unregister(PhysicsSystem& physics, Collider& collider) {
        physics.Unregister(collider);
    }
    // The collider's enabled switch changed.
    static void Refresh(PhysicsSystem& physics, Collider& collider) { physics.Refresh(collider); }
    // An object with a collider or a body changed its layer or active-in-tree flag.
    static void ObjectChanged(PhysicsSystem& physics) { physics.ObjectChanged(); }
    static void Register(PhysicsSystem& physics, RigidBody& body) { physics.Register(body); }
    static void Unregister(PhysicsSystem& physics, RigidBody& body) { physics.Unregister(body); }
    static MoveSides MoveController(PhysicsSystem& physics, CharacterController& controller,
                                    Vector3 motion) {
        return physics.MoveController(controller, motion);
    }
};

} // namespace engine::detail
