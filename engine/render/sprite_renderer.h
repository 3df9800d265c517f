#pragma once

#include "engine/render/renderer.h"

namespace engine {

// A sprite drawn as a flat rectangle of `size` world units in the object's XY plane.
class SpriteRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& t);

    Ref<Sprite> sprite;
    Color color = Color::White();
    Vector2 size{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;

protected:
    Bounds localBounds() const override;
};

} // namespace engine
