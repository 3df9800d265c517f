#pragma once

#include "common/math.h"

#include <vector>

namespace engine {

class Collider;
class CharacterController;
class RigidBody;
class SceneObject;
class Transform;

// One point where two colliders touch, as seen by the object that receives it.
struct TouchPoint {
    Vector3 point;
    Vector3 normal; // from the other collider towards this object
    Collider* ownCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f; // negative while the shapes overlap
};

// What a contact callback is told about the other side. Pointers are valid only during
// the callback.
struct Contact {
    Collider* collider = nullptr;   // the other collider
    RigidBody* rigidBody = nullptr; // the other's body, if any
    SceneObject* object = nullptr;  // the other's body object if it has a body, else its own
    Transform* transform = nullptr; // that object's transform
    std::vector<TouchPoint> points;
    Vector3 relativeVelocity; // this body's velocity minus the other's
};

// A collider a character controller ran into during a Move.
struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    RigidBody* rigidBody = nullptr;
    Vector3 point;
    Vector3 normal;            // the surface's, pointing towards the controller
    Vector3 motionDirection;   // of the whole move, unit length
    float motionLength = 0.0f; // how far the move had gone when it hit
};

// The result of a ray cast.
struct RayHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    Transform* transform = nullptr; // the body's when there is one, else the collider's
};

// Which sides of a character controller touched something during a Move.
enum class MoveSides : int { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr MoveSides operator|(MoveSides a, MoveSides b) {
    return static_cast<MoveSides>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(MoveSides flags, MoveSides flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

} // namespace engine
