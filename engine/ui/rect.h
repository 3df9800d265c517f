#pragma once

#include "common/vector2.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner (x, y) and its size. On screen the origin
// is the bottom left with y up; the immediate-mode pass measures from the top left with y down.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the low side, excluded on the high side, so rectangles that touch
    // never both hold a point.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax();
    }
};

enum class RectAxis { Horizontal, Vertical };

} // namespace engine
