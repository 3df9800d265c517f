#include "arena/unit/wall_slide.h"

#include "common/math_helpers.h"

#include <cmath>

namespace {

constexpr float kPushingAngle = 120.0f; // degrees between move and contact normal
// Contact normals of an upright wall face come out of the solver with rounding noise of
// about 1e-7 in their other axes; anything this small still means the face looks along Z.
constexpr float kAxisNoise = 1e-5f;

} // namespace

engine::Vector3 SlideAlongContact(engine::Vector3 moveVector, engine::Vector3 contactNormal) {
    if (engine::Angle(moveVector, contactNormal) <= kPushingAngle) {
        return moveVector;
    }
    if (std::abs(contactNormal.x) <= kAxisNoise) {
        return {engine::Sign(moveVector.x), moveVector.y, 0.0f};
    }
    return {0.0f, moveVector.y, engine::Sign(moveVector.z)};
}
