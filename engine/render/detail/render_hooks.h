// engine-only: how renderers, lights, cameras and particle systems join and leave the render
// system's lists, and how a particle system set aside is woken.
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
    static void Wake(RenderSystem& render, ParticleSystem& system) { render.Wake(system); }
};

} // namespace engine::detail
