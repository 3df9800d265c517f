/*
 * Records each pair of layers in both rows of the bit matrix, so a lookup answers the same
 * whichever layer is named first.
 */
#include "engine/physics/layer_matrix.h"

#include "engine/core/engine_error.h"

#include <string>

namespace engine::physics_detail {

void LayerMatrix::Set(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        throw EngineError("layers run from 0 to 31, not " +
                          std::to_string(a < 0 || a >= 32 ? a : b));
    }
    const auto set = [ignore](std::uint32_t& row, int bit) {
        row = ignore ? row | (1u << bit) : row & ~(1u << bit);
    };
    set(ignored_[a], b);
    set(ignored_[b], a);
    // Counted even when the bit already had this value.
    ++changes_;
}

} // namespace engine::physics_detail
