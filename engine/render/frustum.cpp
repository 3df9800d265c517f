/*
 * Turns a combined projection and view matrix into six inward-facing planes, then tests boxes
 * against them without needing the matrix again.
 */
#include "engine/render/frustum.h"

#include <cmath>

namespace engine {

// Each plane is the last row plus or minus one of the others.
Frustum::Frustum(const Matrix4x4& m) {
    std::size_t at = 0;
    for (int row = 0; row < 3; ++row) {
        for (const float sign : {1.0f, -1.0f}) {
            const Vector3 normal{m.At(3, 0) + sign * m.At(row, 0), m.At(3, 1) + sign * m.At(row, 1),
                                 m.At(3, 2) + sign * m.At(row, 2)};
            // The normal is not brought to unit length: offset and reach share its scale, so the
            // sign tested later still holds.
            planes_[at++] = {normal,
                             m.At(3, 3) + sign * m.At(row, 3),
                             {std::abs(normal.x), std::abs(normal.y), std::abs(normal.z)}};
        }
    }
}

bool Frustum::Overlaps(const Bounds& bounds) const {
    for (const Plane& plane : planes_) {
        const float reach = Dot(plane.reach, bounds.extents);
        // Rejects when even the corner farthest along the normal lies behind this plane.
        if (Dot(plane.normal, bounds.center) + plane.offset + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace engine
