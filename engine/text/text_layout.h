#pragma once

#include "engine/text/font_face.h"

#include <string_view>
#include <vector>

namespace engine {

// Where a text goes, in pixels with y up. The block of lines sits in the box at the shares
// alignX (0 left … 1 right) and alignY (0 bottom … 1 top); a box of zero size is a point the
// block hangs from. Each line sits in the block at lineAlign.
struct TextBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float alignX = 0.0f;
    float alignY = 1.0f;
    float lineAlign = 0.0f;
    float lineSpacing = 1.0f;
    bool wrap = false;     // break lines at spaces to fit the width
    bool truncate = false; // leave out lines that do not fit the height
    bool snap = false;     // whole pixels, for crisp screen text
};

struct PlacedGlyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
};

// UTF-8 text as glyph quads; "\n" starts a new line.
TextLayout LayOutText(const FontFace& face, std::string_view text, const TextBox& box);

} // namespace engine
