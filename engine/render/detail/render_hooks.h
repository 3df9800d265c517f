// engine-only: how renderers, lights, cameras and particle systems join and leave the render
// system's lists.
#pragma once

#include "engine/render/render_system.h"

namespace engine::detail {

class RenderHooks {
public:
    template <class C> static void Add(RenderSystem& render, C& component) {
        render.Add(component);
    }
    template <class C> static void Remove(RenderSystem& render, C& component) {
        render.Remove(component);
    }
};

} // namespace engine::detail
