#pragma once

#include "engine/core/field_traits.h"
#include "engine/render/render_assets.h"
#include "engine/ui/graphic.h"

#include <array>
#include <string>

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <> struct EnumNames<TextAnchor> {
    static constexpr std::array entries{
        EnumEntry<TextAnchor>{TextAnchor::UpperLeft, "UpperLeft"},
        EnumEntry<TextAnchor>{TextAnchor::UpperCenter, "UpperCenter"},
        EnumEntry<TextAnchor>{TextAnchor::UpperRight, "UpperRight"},
        EnumEntry<TextAnchor>{TextAnchor::MiddleLeft, "MiddleLeft"},
        EnumEntry<TextAnchor>{TextAnchor::MiddleCenter, "MiddleCenter"},
        EnumEntry<TextAnchor>{TextAnchor::MiddleRight, "MiddleRight"},
        EnumEntry<TextAnchor>{TextAnchor::LowerLeft, "LowerLeft"},
        EnumEntry<TextAnchor>{TextAnchor::LowerCenter, "LowerCenter"},
        EnumEntry<TextAnchor>{TextAnchor::LowerRight, "LowerRight"},
    };
};

// Lines wider than the rectangle wrap, or run over its sides.
enum class HorizontalWrapMode { Wrap, Overflow };
// Lines below the rectangle are cut off, or run over its bottom.
enum class VerticalWrapMode { Truncate, Overflow };

template <> struct EnumNames<HorizontalWrapMode> {
    static constexpr std::array entries{
        EnumEntry<HorizontalWrapMode>{HorizontalWrapMode::Wrap, "Wrap"},
        EnumEntry<HorizontalWrapMode>{HorizontalWrapMode::Overflow, "Overflow"},
    };
};

template <> struct EnumNames<VerticalWrapMode> {
    static constexpr std::array entries{
        EnumEntry<VerticalWrapMode>{VerticalWrapMode::Truncate, "Truncate"},
        EnumEntry<VerticalWrapMode>{VerticalWrapMode::Overflow, "Overflow"},
    };
};

// A text label in its rectangle.
class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);

    std::string text;
    Ref<Font> font;    // empty: the default face
    int fontSize = 14; // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f; // multiple of the font's line height
};

} // namespace engine
