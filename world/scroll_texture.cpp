/*
 * Shifts the main texture's offset a little each frame, scaled by frame time. The material holds
 * the running offset, and value is only a copy of what was last read.
 */
#include "world/scroll_texture.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

constexpr const char* kMainTexture = "_MainTex";

engine::Material& OwnMaterial(const engine::SceneObject& object) {
    return *engine::Ref<engine::Renderer>(object.Get<engine::Renderer>())->material();
}

} // namespace

void ScrollTexture::Describe(engine::TypeBuilder<ScrollTexture>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("scrollSpeed", &ScrollTexture::scrollSpeed);
    t.Field("scrollHorizontally", &ScrollTexture::scrollHorizontally);
    t.Field("scrollVertically", &ScrollTexture::scrollVertically);
    t.Private("value", &ScrollTexture::value);
}

void ScrollTexture::OnBegin() {
    value = OwnMaterial(object()).GetTextureOffset(kMainTexture);
}

void ScrollTexture::OnFrame() {
    engine::Material& material = OwnMaterial(object());
    const float step = world().clock.frameTime() * scrollSpeed;
    // Read back from the material each frame, so an offset set by other code is continued from
    // rather than overwritten.
    value = material.GetTextureOffset(kMainTexture);
    if (!scrollHorizontally && !scrollVertically) {
        return;
    }
    // An axis that is switched off keeps its offset. At speed 0.05, a frame of 0.02 seconds adds
    // 0.001 to the others.
    const engine::Vector2 offset{scrollHorizontally ? value.x + step : value.x,
                                 scrollVertically ? value.y + step : value.y};
    material.SetTextureOffset(kMainTexture, offset);
}
