#pragma once

#include "engine/core/field_traits.h"
#include "engine/render/render_assets.h"
#include "engine/render/text_label.h" // TextAnchor, shared with the 3D labels
#include "engine/ui/graphic.h"

#include <array>
#include <string>

namespace engine {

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
