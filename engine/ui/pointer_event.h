#pragma once

#include "common/vector2.h"

namespace engine {

class SceneObject;

// What a behaviour's pointer callbacks receive. Positions are screen pixels, origin bottom
// left. The objects are valid for the duration of the callback only.
struct PointerEvent {
    int pointerId = 0; // 0 the mouse, touches from 1
    Vector2 position;
    Vector2 pressPosition; // where the pointer went down
    Vector2 delta;         // movement since the pointer's previous event
    int button = 0;
    SceneObject* pressed = nullptr; // the object that got the press, while the pointer is down
    SceneObject* entered = nullptr; // the object the pointer is over
};

} // namespace engine
