/*
 * Turns raw 32-bit generator draws into bounded numbers; each draw advances the shared state, so
 * call order shapes a seeded run.
 */
#include "engine/core/random.h"

namespace engine {

// The standard distributions differ between libraries; these stay the same everywhere.
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Draws at or above the largest multiple of span are retried to avoid bias: span 10 gives
    // 4294967290, rejecting the last six values.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    // The 24 bits kept fit a float exactly, so unit stays below 1.
    const float unit = static_cast<float>(engine_() >> 8) / static_cast<float>(1 << 24);
    return min + (max - min) * unit;
}

} // namespace engine
