/*
 * Compares and blends colours, alpha included, by converting them to Vector4 and back.
 */
#include "common/color.h"

#include "common/math_helpers.h"

namespace engine {

bool operator==(const Color& p, const Color& q) {
    return ToVector4(p) == ToVector4(q);
}

Color Lerp(const Color& from, const Color& to, float t) {
    return FromVector4(LerpUnclamped(ToVector4(from), ToVector4(to), Clamp01(t)));
}

} // namespace engine
