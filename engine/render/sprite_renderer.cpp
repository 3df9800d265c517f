/*
 * Describes the sprite component's fields and works out its culling box from size and pivot.
 */
#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Extends<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("size", &SpriteRenderer::size);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

Bounds SpriteRenderer::localBounds() const {
    // The sprite's pivot sits at the object's origin.
    const Vector2 pivot = sprite != nullptr ? sprite->pivot : Vector2{0.5f, 0.5f};
    // Pivot (0, 0) with size (2, 1) puts the centre at (1, 0.5).
    const Vector3 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
    // A negative size moves the centre but must not give negative extents.
    return {centre, {std::abs(size.x), std::abs(size.y), 0.0f}};
}

} // namespace engine
