#pragma once

#include "engine/render/text_label.h"

namespace engine {

// The share of a text block's width left of its anchor point (0 left, 0.5 centre, 1 right)
// and of its height below it (0 lower, 0.5 middle, 1 upper).
inline float AnchorShareX(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
inline float AnchorShareY(TextAnchor anchor) {
    return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

} // namespace engine
