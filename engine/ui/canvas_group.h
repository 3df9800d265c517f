#pragma once

#include "engine/core/component.h"

namespace engine {

// Fades a branch of the screen interface: every graphic on its object and below is drawn
// with its alpha times the group's (and times the alphas of the groups above).
class CanvasGroup : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1.0f; // 0..1
};

} // namespace engine
