#pragma once

#include "common/matrix4x4.h"
#include "common/vector3.h"

#include <algorithm>
#include <cmath>

namespace engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 centre, Vector3 size) : center(centre), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    bool Contains(Vector3 point) const {
        const Vector3 low = min();
        const Vector3 high = max();
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
               point.z >= low.z && point.z <= high.z;
    }
    // Two boxes overlap when their ranges meet on all three axes; touching faces count.
    bool Intersects(const Bounds& other) const {
        const Vector3 low = min(), high = max(), otherLow = other.min(), otherHigh = other.max();
        return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y &&
               high.y >= otherLow.y && low.z <= otherHigh.z && high.z >= otherLow.z;
    }
    // Both corners are taken before center is written, because min() and max() read it. On one
    // axis, centre 0 and half size 1 grown to 3 spans -1 to 3, so centre 1 and half size 2.
    void Encapsulate(Vector3 point) {
        const Vector3 low = Min(min(), point);
        const Vector3 high = Max(max(), point);
        center = (low + high) * 0.5f;
        extents = (high - low) * 0.5f;
    }
};

// The axis-aligned box around a box after an affine transform: each world axis takes the
// absolute sum of the box's transformed half axes.
inline Bounds TransformBounds(const Bounds& box, const Matrix4x4& m) {
    const Vector3 c = box.center;
    const Vector3 e = box.extents;
    // Column 3 is left out because half axes are offsets. With half axes of 1, a 45-degree turn
    // reaches about 0.707 + 0.707 = 1.414.
    const auto reach = [&m, e](int row) {
        return std::abs(m.At(row, 0) * e.x) + std::abs(m.At(row, 1) * e.y) +
               std::abs(m.At(row, 2) * e.z);
    };
    const auto centre = [&m, c](int row) {
        return m.At(row, 0) * c.x + m.At(row, 1) * c.y + m.At(row, 2) * c.z + m.At(row, 3);
    };
    Bounds moved;
    moved.center = {centre(0), centre(1), centre(2)};
    // Assigned to the field because the two-argument constructor would halve them.
    moved.extents = {reach(0), reach(1), reach(2)};
    return moved;
}

} // namespace engine
