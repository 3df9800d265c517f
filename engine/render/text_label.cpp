/*
 * Describes a text label's fields and estimates its box from line and character counts, without
 * measuring glyphs.
 */
#include "engine/render/text_label.h"

#include <algorithm>

namespace engine {

void TextLabel::Describe(TypeBuilder<TextLabel>& t) {
    t.Extends<Renderer>();
    t.Field("text", &TextLabel::text);
    t.Field("font", &TextLabel::font);
    t.Field("fontSize", &TextLabel::fontSize);
    t.Field("characterSize", &TextLabel::characterSize);
    t.Field("color", &TextLabel::color);
    t.Field("anchor", &TextLabel::anchor);
    t.Field("alignment", &TextLabel::alignment);
    t.Field("outline", &TextLabel::outline);
}

float TextLabel::lineHeight() const {
    // A label with neither its own size nor a font takes 16 pixels, which at characterSize 1 gives
    // 16 * 0.1 = 1.6 units.
    const int pixels =
        fontSize > 0 ? fontSize : (font != nullptr ? font->size : Font::kDefaultSize);
    return static_cast<float>(pixels) * kUnitsPerPixel * characterSize;
}

Bounds TextLabel::localBounds() const {
    // Starts at one, so empty text keeps the height of a line but has no width.
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    const float height = lineHeight() * static_cast<float>(lines);
    const float width = lineHeight() * kAdvanceShare * static_cast<float>(longest);
    // Relies on TextAnchor's order, three to a row. BottomRight is 8, so column 2 and row 2 put
    // the centre at (-width / 2, height / 2).
    const int column = static_cast<int>(anchor) % 3; // left, centre, right
    const int row = static_cast<int>(anchor) / 3;    // upper, middle, lower
    const Vector3 centre{(1.0f - static_cast<float>(column)) * width * 0.5f,
                         (static_cast<float>(row) - 1.0f) * height * 0.5f, 0.0f};
    return {centre, {width, height, 0.0f}};
}

} // namespace engine
