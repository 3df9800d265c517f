#pragma once

#include <LinearMath/btMatrix3x3.h>

#include <cstdint>

namespace engine::physics_detail {

// The basis a body ends a step with depends only on the basis and spin it starts with and on
// the step. A body that keeps both (a unit walking straight, or one that cannot turn) takes the
// same turn step after step, so the last one is kept, matched on the inputs' bits.
class TurnMemo {
public:
    // The basis kept for these inputs, or null.
    const btMatrix3x3* Find(const btMatrix3x3& basis, const btVector3& spin, float dt) const;
    void Keep(const btMatrix3x3& basis, const btVector3& spin, float dt, const btMatrix3x3& turned);

private:
    bool kept_ = false;
    btMatrix3x3 basis_;
    btVector3 spin_;
    float dt_ = 0.0f;
    btMatrix3x3 turned_;
};

// A power, kept for the arguments it was last worked out for: bodies share their drag and the
// step, and Bullet damps each body with two powers every step.
class PowerMemo {
public:
    float Of(float base, float exponent);

private:
    bool kept_ = false;
    std::uint32_t base_ = 0; // the arguments' bits
    std::uint32_t exponent_ = 0;
    float value_ = 0.0f;
};

} // namespace engine::physics_detail
