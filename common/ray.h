#pragma once

#include "common/vector3.h"

namespace engine {

// A half-line from origin along direction (kept unit length).
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(Normalize(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
