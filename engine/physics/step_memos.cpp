/*
 * Holds two one-entry caches for work that physics steps repeat. A caller asks TurnMemo::Find
 * first and hands its own result to Keep after a miss, while PowerMemo::Of looks up and fills in
 * one call.
 */
#include "engine/physics/step_memos.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace engine::physics_detail {

namespace {

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(static_cast<const btScalar*>(a), static_cast<const btScalar*>(b),
                       3 * sizeof(btScalar)) == 0;
}

bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    return SameBits(a[0], b[0]) && SameBits(a[1], b[1]) && SameBits(a[2], b[2]);
}

} // namespace

const btMatrix3x3* TurnMemo::Find(const btMatrix3x3& basis, const btVector3& spin, float dt) const {
    const bool holds = kept_ && SameBits(basis, basis_) && SameBits(spin, spin_) &&
                       std::bit_cast<std::uint32_t>(dt) == std::bit_cast<std::uint32_t>(dt_);
    return holds ? &turned_ : nullptr;
}

// A pointer that Find gave out earlier points at turned_, so it shows the new basis after this.
void TurnMemo::Keep(const btMatrix3x3& basis, const btVector3& spin, float dt,
                    const btMatrix3x3& turned) {
    kept_ = true;
    basis_ = basis;
    spin_ = spin;
    dt_ = dt;
    turned_ = turned;
}

float PowerMemo::Of(float base, float exponent) {
    const auto baseBits = std::bit_cast<std::uint32_t>(base);
    const auto exponentBits = std::bit_cast<std::uint32_t>(exponent);
    // Without kept_ a first call of Of(0, 0) would match the zeroed bits and return 0, where
    // std::pow gives 1.
    if (!kept_ || baseBits != base_ || exponentBits != exponent_) {
        kept_ = true;
        base_ = baseBits;
        exponent_ = exponentBits;
        value_ = std::pow(base, exponent);
    }
    return value_;
}

} // namespace engine::physics_detail
