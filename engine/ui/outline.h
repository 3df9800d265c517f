#pragma once

#include "common/color.h"
#include "common/vector2.h"
#include "engine/core/component.h"

namespace engine {

// Draws the graphic of its object a second time behind it, shifted by the distance (pixels)
// in every diagonal direction, in the effect colour.
class Outline : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Outline>& t);

    Color color{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 offset{1.0f, -1.0f};
};

} // namespace engine
