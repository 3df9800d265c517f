/*
 * Describes a text mesh's fields and estimates its box from its line height, line count and
 * longest line.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

namespace engine {

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Extends<Renderer>();
    t.Field("text", &TextMesh::text);
    t.Field("font", &TextMesh::font);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("characterSize", &TextMesh::characterSize);
    t.Field("color", &TextMesh::color);
    t.Field("anchor", &TextMesh::anchor);
    t.Field("alignment", &TextMesh::alignment);
}

float TextMesh::lineHeight() const {
    // A fontSize of 0 or less defers to the font's size, and without a font to the default.
    const int pixels =
        fontSize > 0 ? fontSize : (font != nullptr ? font->size : Font::kDefaultSize);
    return static_cast<float>(pixels) * kUnitsPerPixel * characterSize;
}

Bounds TextMesh::localBounds() const {
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    // "Hi\nthere" gives 2 lines and a longest of 5; a newline at the end still adds a line.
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
    // Needs anchor values numbered row by row, three to a row. Value 0 gives the centre (width /
    // 2, -height / 2), so the text extends right and down from the origin.
    const int column = static_cast<int>(anchor) % 3; // left, centre, right
    const int row = static_cast<int>(anchor) / 3;    // upper, middle, lower
    const Vector3 centre{(1.0f - static_cast<float>(column)) * width * 0.5f,
                         (static_cast<float>(row) - 1.0f) * height * 0.5f, 0.0f};
    return {centre, {width, height, 0.0f}};
}

} // namespace engine
