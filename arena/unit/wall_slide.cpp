/*
 * Redirects a move that presses into a contact along one world axis, leaving other moves
 * unchanged.
 */
#include "arena/unit/wall_slide.h"

#include "common/math_helpers.h"

namespace {

constexpr float kPushingAngle = 120.0f; // degrees between move and contact normal

} // namespace

engine::Vector3 SlideAlongContact(engine::Vector3 moveVector, engine::Vector3 contactNormal) {
    if (engine::Angle(moveVector, contactNormal) <= kPushingAngle) {
        return moveVector;
    }
    // Normal (0, 0, 1) with move (0.6, 0, -0.8) gives (1, 0, 0).
    if (contactNormal.x == 0.0f) {
        return {engine::Sign(moveVector.x), moveVector.y, 0.0f};
    }
    return {0.0f, moveVector.y, engine::Sign(moveVector.z)};
}
