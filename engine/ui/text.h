#pragma once

#include "engine/core/field_traits.h"
#include "engine/render/render_assets.h"
#include "engine/render/text_label.h" // TextAnchor, shared with the 3D labels
#include "engine/ui/graphic.h"

#include <array>
#include <string>

namespace engine {

// Lines wider than the rectangle wrap, or run over its sides.
enum class WidthOverflow { Wrap, Overflow };
// Lines below the rectangle are cut off, or run over its bottom.
enum class HeightOverflow { Truncate, Overflow };

template <> struct EnumNames<WidthOverflow> {
    static constexpr std::array entries{
        EnumEntry<WidthOverflow>{WidthOverflow::Wrap, "Wrap"},
        EnumEntry<WidthOverflow>{WidthOverflow::Overflow, "Overflow"},
    };
};

template <> struct EnumNames<HeightOverflow> {
    static constexpr std::array entries{
        EnumEntry<HeightOverflow>{HeightOverflow::Truncate, "Truncate"},
        EnumEntry<HeightOverflow>{HeightOverflow::Overflow, "Overflow"},
    };
};

// A text label in its rectangle.
class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);

    std::string text;
    Ref<Font> font;    // empty: the default face
    int fontSize = 14; // pixels
    TextAnchor alignment = TextAnchor::TopLeft;
    WidthOverflow widthOverflow = WidthOverflow::Wrap;
    HeightOverflow heightOverflow = HeightOverflow::Truncate;
    float lineSpacing = 1.0f; // multiple of the font's line height
};

} // namespace engine
