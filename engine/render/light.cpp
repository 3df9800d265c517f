/*
 * Lists a light's fields for the engine's type description and keeps the light registered with its
 * world's render system from going live until it retires.
 */
#include "engine/render/light.h"

#include "engine/core/world.h"
#include "engine/render/detail/render_hooks.h"
#include "engine/render/render_system.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("bounceIntensity", &Light::bounceIntensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
    t.Field("shadows", &Light::shadows);
    t.State(&Light::DescribeState);
}

void Light::OnLive() {
    detail::RenderHooks::Add(RenderSystem::Of(world()), *this);
}

void Light::OnRetire() {
    // The world may have no render system at this point; then there is no list to leave.
    if (RenderSystem* system = world().GetSystem<RenderSystem>()) {
        detail::RenderHooks::Remove(*system, *this);
    }
}

} // namespace engine
