#pragma once

#include "common/math.h"

#include <string>

namespace engine {

class FontCache;
class QuadBatch;
class TextureCache;
class World;
struct TextBox;

// Draws the screen interface over the scene: every enabled screen-overlay canvas (images,
// texts, outlines; the screen-interface system's draw list) and then the immediate-mode items.
class UiRenderer {
public:
    UiRenderer(TextureCache& textures, FontCache& fonts, QuadBatch& batch);

    void Draw(World& world, int width, int height);

private:
    // Text laid out in a box of screen pixels (y up), every glyph moved by the offset.
    void DrawText(const std::string& text, const std::string& fontFile, int fontSize,
                  const TextBox& box, Color color, Vector2 offset = {});
    void DrawCanvases(World& world);
    void DrawImmediateItems(World& world, int height);

    TextureCache& textures_;
    FontCache& fonts_;
    QuadBatch& batch_;
};

} // namespace engine
