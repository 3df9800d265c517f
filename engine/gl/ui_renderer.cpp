/*
 * Draws the screen interface as textured rectangles collected in a shared batch. Draw sets the
 * blending and a matrix in screen pixels with the origin at the bottom left, then adds the canvas
 * items, then the immediate-mode items, and flushes. With the depth test off, order alone decides
 * what covers what, so outlines and backgrounds are added before the things they sit behind. Both
 * passes send their text through DrawText, which lays it out in a box and adds one rectangle per
 * glyph.
 */
#include "engine/gl/ui_renderer.h"

#include "engine/core/world.h"
#include "engine/gl/font_cache.h"
#include "engine/gl/quad_batch.h"
#include "engine/gl/texture_cache.h"
#include "engine/render/render_assets.h"
#include "engine/text/text_anchor.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kGuiFontSize = 14;
const Color kGuiText{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBoxFill{0.0f, 0.0f, 0.0f, 0.55f};
const Color kButtonFill{0.28f, 0.28f, 0.3f, 0.9f};
const Color kButtonHovered{0.38f, 0.38f, 0.42f, 0.95f};
const Color kButtonHeld{0.16f, 0.16f, 0.18f, 0.95f};

// The lines take the same horizontal share as the whole block, so one alignment value governs
// both.
TextBox BoxOf(const Rect& rect, float alignX, float alignY, bool wrap, bool truncate,
              float lineSpacing) {
    TextBox box;
    box.x = rect.x;
    box.y = rect.y;
    box.width = rect.width;
    box.height = rect.height;
    box.alignX = alignX;
    box.alignY = alignY;
    box.lineAlign = alignX;
    box.wrap = wrap;
    box.truncate = truncate;
    box.lineSpacing = lineSpacing;
    box.snap = true;
    return box;
}

// The four offset copies an outline draws under its graphic.
constexpr std::array<Vector2, 4> kOutlineSigns{Vector2{1, 1}, Vector2{1, -1}, Vector2{-1, 1},
                                               Vector2{-1, -1}};

} // namespace

UiRenderer::UiRenderer(TextureCache& textures, FontCache& fonts, QuadBatch& batch)
    : textures_(textures), fonts_(fonts), batch_(batch) {}

void UiRenderer::Draw(World& world, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque frame leaves it opaque: a source
    // alpha of 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.SetMatrix(Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f,
                                      static_cast<float>(height), -1.0f, 1.0f));
    DrawCanvases(world);
    DrawImmediateItems(world, height);
    // The matrix set above must stay in place until this flush, since the batch may still hold
    // rectangles.
    batch_.Flush();
}

void UiRenderer::DrawText(const std::string& text, const std::string& fontFile, int fontSize,
                          const TextBox& box, Color color, Vector2 offset) {
    // Leaves before the font lookup, so text that would not show costs neither a font nor a
    // layout.
    if (text.empty() || color.a <= 0.0f) {
        return;
    }
    const GpuFont& font = fonts_.Of(fontFile, fontSize);
    const TextLayout layout = LayOutText(*font.face, text, box);
    // The offset is added after layout, so an outline's copies break their lines exactly as the
    // text itself does.
    for (const PlacedGlyph& g : layout.glyphs) {
        batch_.Rect(font.texture, TextureMode::Coverage, g.x0 + offset.x, g.y0 + offset.y,
                    g.x1 + offset.x, g.y1 + offset.y, {g.u0, g.v0, g.u1, g.v1}, color);
    }
}

void UiRenderer::DrawCanvases(World& world) {
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (ui == nullptr) {
        return;
    }
    for (const UiDrawItem& item : ui->drawList()) {
        const Rect& r = item.screenRect;
        // An item with a clear colour still goes on when its outline is visible, because an
        // image's outline is drawn with its own alpha.
        if (item.color.a <= 0.0f && (!item.outlined || item.outlineColor.a <= 0.0f)) {
            continue; // invisible hit areas (e.g. a stick's touch zone) cost a software
                      // rasteriser a screenful of blending
        }
        if (item.kind == UiDrawKind::Image) {
            // An item without a sprite gives a null pointer here, for which the cache returns
            // white, so the rectangle is still drawn.
            const SpriteImage image =
                textures_.OfSprite(dynamic_cast<const Sprite*>(item.sprite.Get()));
            float x1 = r.xMax();
            UvRect uv = image.uv;
            if (item.imageType == ImageType::Filled) {
                // Filling cuts the image off from the right and does not squeeze it: position and
                // texture coordinate shrink by the same share. At 0.25, a rectangle from x = 100
                // with a width of 200 ends at 150, and u from 0 to 1 ends at 0.25.
                const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
                x1 = r.x + r.width * fill;
                uv.u1 = uv.u0 + (uv.u1 - uv.u0) * fill;
            }
            if (item.outlined) {
                for (const Vector2 sign : kOutlineSigns) {
                    const float dx = sign.x * item.outlineDistance.x;
                    const float dy = sign.y * item.outlineDistance.y;
                    batch_.Rect(image.texture->id, TextureMode::Colour, r.x + dx, r.y + dy, x1 + dx,
                                r.yMax() + dy, uv, item.outlineColor);
                }
            }
            batch_.Rect(image.texture->id, TextureMode::Colour, r.x, r.y, x1, r.yMax(), uv,
                        item.color);
            continue;
        }
        const auto* font = dynamic_cast<const Font*>(item.font.Get());
        // Every kind other than an image is drawn as text from here on.
        const std::string file = font != nullptr ? font->file : "";
        // The item's own size wins when positive, then the font asset's, then the default.
        const int size =
            item.fontSize > 0 ? item.fontSize : (font != nullptr ? font->size : Font::kDefaultSize);
        const TextBox box =
            BoxOf(r, AnchorShareX(item.alignment), AnchorShareY(item.alignment),
                  item.widthOverflow == WidthOverflow::Wrap,
                  item.heightOverflow == HeightOverflow::Truncate, item.lineSpacing);
        if (item.outlined) {
            Color outline = item.outlineColor;
            // The outline fades with its text: an outline alpha of 0.5 on text at 0.4 is drawn at
            // 0.2.
            outline.a *= item.color.a;
            for (const Vector2 sign : kOutlineSigns) {
                DrawText(item.text, file, size, box, outline,
                         {sign.x * item.outlineDistance.x, sign.y * item.outlineDistance.y});
            }
        }
        DrawText(item.text, file, size, box, item.color);
    }
}

void UiRenderer::DrawImmediateItems(World& world, int height) {
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (ui == nullptr) {
        return;
    }
    const GLuint white = textures_.white().id;
    for (const GuiItem& item : ui->gui().items()) {
        // The pass measures from the top left; the screen from the bottom left.
        const Rect r{item.rect.x, static_cast<float>(height) - item.rect.y - item.rect.height,
                     item.rect.width, item.rect.height};
        switch (item.kind) {
        case GuiItemKind::Box:
            batch_.Rect(white, TextureMode::Colour, r.x, r.y, r.xMax(), r.yMax(), {}, kBoxFill);
            DrawText(item.text, "", kGuiFontSize, BoxOf(r, 0.5f, 1.0f, true, false, 1.0f),
                     kGuiText);
            break;
        case GuiItemKind::Label:
            DrawText(item.text, "", kGuiFontSize, BoxOf(r, 0.0f, 1.0f, true, false, 1.0f),
                     kGuiText);
            break;
        case GuiItemKind::Button: {
            // Held is tested first, so a button that is both held and hovered shows the held
            // colour.
            const Color fill =
                item.held ? kButtonHeld : (item.hovered ? kButtonHovered : kButtonFill);
            batch_.Rect(white, TextureMode::Colour, r.x, r.y, r.xMax(), r.yMax(), {}, fill);
            DrawText(item.text, "", kGuiFontSize, BoxOf(r, 0.5f, 0.5f, true, false, 1.0f),
                     kGuiText);
            break;
        }
        }
    }
}

} // namespace engine
