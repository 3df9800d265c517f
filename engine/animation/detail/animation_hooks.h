// engine-only: how animators and clip players join and leave the animation system.
#pragma once

#include "engine/animation/animation_system.h"

namespace engine::detail {

class AnimationHooks {
public:
    template <class C> static void Add(AnimationSystem& animation, C& component) {
        animation.Add(component);
    }
    template <class C> static void Remove(AnimationSystem& animation, C& component) {
        animation.Remove(component);
    }
};

} // namespace engine::detail
