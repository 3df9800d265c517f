#pragma once

#include "common/math.h"
#include "engine/ui/rect.h"

#include <algorithm>

namespace engine {

// The map from a rectangle's local space to the screen: a 2D affine map, which is all a
// screen-overlay canvas needs and much cheaper than full matrices for thousands of rectangles.
// Turns about the x and y axes are taken as their shadow on the screen.
struct ScreenFrame {
    Vector2 origin;
    Vector2 xAxis{1.0f, 0.0f};
    Vector2 yAxis{0.0f, 1.0f};

    static ScreenFrame Of(const Matrix4x4& matrix) {
        return {Vector2(matrix.MapPointAffine(Vector3::Zero())),
                Vector2(matrix.MapDirection(Vector3::Right())),
                Vector2(matrix.MapDirection(Vector3::Up()))};
    }

    Vector2 Apply(Vector2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    Vector2 ApplyVector(Vector2 vector) const { return xAxis * vector.x + yAxis * vector.y; }

    // The frame of a child placed at `position` with its own rotation and scale.
    ScreenFrame Child(Vector2 position, const Quaternion& rotation, Vector3 scale) const {
        Vector2 childX(scale.x, 0.0f);
        Vector2 childY(0.0f, scale.y);
        if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f) {
            childX = Vector2(rotation * Vector3(scale.x, 0.0f, 0.0f));
            childY = Vector2(rotation * Vector3(0.0f, scale.y, 0.0f));
        }
        return {Apply(position), ApplyVector(childX), ApplyVector(childY)};
    }

    // The screen box around the rectangle's transformed corners.
    Rect BoundsOf(const Rect& rect) const {
        const Vector2 corners[] = {Apply(rect.min()), Apply({rect.xMax(), rect.y}),
                                   Apply({rect.x, rect.yMax()}), Apply(rect.max())};
        Vector2 low = corners[0];
        Vector2 high = corners[0];
        for (const Vector2& corner : corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

} // namespace engine
