#pragma once

#include "common/bounds.h"
#include "common/math.h"

#include <array>

namespace engine {

// The six planes around what a view-projection matrix sees, worked out once for many boxes.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // Whether any part of the box lies inside.
    bool Overlaps(const Bounds& bounds) const;

private:
    struct Plane {
        Vector3 normal;
        float offset;
        Vector3 reach; // the normal's absolute parts: how far a box reaches per half size
    };
    std::array<Plane, 6> planes_;
};

} // namespace engine
