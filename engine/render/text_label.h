#pragma once

#include "engine/render/renderer.h"

#include <string>

namespace engine {

enum class TextAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    Center,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

template <> struct EnumNames<TextAnchor> {
    static constexpr std::array entries{
        EnumEntry<TextAnchor>{TextAnchor::TopLeft, "TopLeft"},
        EnumEntry<TextAnchor>{TextAnchor::TopCenter, "TopCenter"},
        EnumEntry<TextAnchor>{TextAnchor::TopRight, "TopRight"},
        EnumEntry<TextAnchor>{TextAnchor::MiddleLeft, "MiddleLeft"},
        EnumEntry<TextAnchor>{TextAnchor::Center, "Center"},
        EnumEntry<TextAnchor>{TextAnchor::MiddleRight, "MiddleRight"},
        EnumEntry<TextAnchor>{TextAnchor::BottomLeft, "BottomLeft"},
        EnumEntry<TextAnchor>{TextAnchor::BottomCenter, "BottomCenter"},
        EnumEntry<TextAnchor>{TextAnchor::BottomRight, "BottomRight"},
    };
};

enum class TextAlignment { Left, Center, Right };

template <> struct EnumNames<TextAlignment> {
    static constexpr std::array entries{
        EnumEntry<TextAlignment>{TextAlignment::Left, "Left"},
        EnumEntry<TextAlignment>{TextAlignment::Center, "Center"},
        EnumEntry<TextAlignment>{TextAlignment::Right, "Right"},
    };
};

// A text label in the 3D world, in the object's XY plane.
class TextLabel : public Renderer {
public:
    static void Describe(TypeBuilder<TextLabel>& t);

    // World units per font pixel at characterSize 1.
    static constexpr float kUnitsPerPixel = 0.1f;
    // Average glyph advance as a share of the line height, for the label's bounds.
    static constexpr float kAdvanceShare = 0.6f;

    std::string text;
    Ref<Font> font;
    int fontSize = 0; // 0: the font's own size
    float characterSize = 1.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::TopLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color outline{0.0f, 0.0f, 0.0f, 0.0f}; // drawn around the glyphs while its alpha is above 0

    // The height of one line in world units.
    float lineHeight() const;

protected:
    Bounds localBounds() const override;
};

} // namespace engine
