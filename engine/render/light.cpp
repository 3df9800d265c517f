#include "engine/render/light.h"

#include "engine/core/world.h"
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
    t.State(&Light::DescribeState);
}

void Light::OnLive() {
    RenderSystem::Of(world()).Add(*this);
}

void Light::OnRetire() {
    if (RenderSystem* system = world().GetSystem<RenderSystem>()) {
        system->Remove(*this);
    }
}

} // namespace engine
