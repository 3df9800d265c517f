/*
 * Turns text into glyph quads in one pass that keeps nothing between calls. The text is decoded to
 * code points, split at newlines and, if asked, wrapped; lines beyond the box height are then
 * dropped, and only the remaining ones are measured and placed. Wrapping and placing both measure
 * a line as the sum of its glyph advances, so a line that passed the wrap test has the same width
 * when it is aligned.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A malformed or cut-off sequence reads as one '?'.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Counts the continuation bytes that must follow the lead; -1 marks a continuation byte
        // with no lead before it.
        int extra = 0;
        char32_t code = lead;
        if (lead >= 0xF0) {
            extra = 3;
            code = lead & 0x07u;
        } else if (lead >= 0xE0) {
            extra = 2;
            code = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            extra = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            extra = -1;
        }
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) {
                ++i; // the rest of a broken sequence is part of the same '?'
            }
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0u) == 0x80u;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03, and 0x03 << 6 | 0x29
            // gives 0xE9 (é).
            code = (code << 6) | (next & 0x3Fu);
        }
        out.push_back(valid ? code : U'?');
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

float WidthOf(const FontFace& face, std::u32string_view line) {
    float width = 0.0f;
    for (const char32_t c : line) {
        width += face.GlyphOf(c).advance;
    }
    return width;
}

// Greedy breaking at spaces; a word wider than the box keeps a line of its own.
void Wrap(const FontFace& face, std::u32string_view paragraph, float width,
          std::vector<std::u32string>& lines) {
    std::u32string line;
    std::size_t start = 0;
    // The <= admits one last empty word, so an empty paragraph still yields one empty line.
    while (start <= paragraph.size()) {
        const std::size_t space = paragraph.find(U' ', start);
        const std::size_t end = space == std::u32string_view::npos ? paragraph.size() : space;
        const std::u32string_view word = paragraph.substr(start, end - start);
        std::u32string candidate =
            line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        // An empty line takes its word untested, which is how an overlong word gets through. On a
        // break the new line starts with the word alone, and the space before it is dropped.
        if (!line.empty() && WidthOf(face, candidate) > width) {
            lines.push_back(line);
            candidate = word;
        }
        line = std::move(candidate);
        start = end + 1;
    }
    lines.push_back(line);
}

} // namespace

TextLayout LayOutText(const FontFace& face, std::string_view text, const TextBox& box) {
    const std::u32string decoded = DecodeUtf8(text);
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // With <=, "a\n" gives "a" and an empty line, and empty text gives one empty line.
    while (start <= decoded.size()) {
        std::size_t end = decoded.find(U'\n', start);
        if (end == std::u32string::npos) {
            end = decoded.size();
        }
        const std::u32string_view paragraph(decoded.data() + start, end - start);
        if (box.wrap && box.width > 0.0f) {
            Wrap(face, paragraph, box.width, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        start = end + 1;
    }

    const float step = face.lineHeight() * box.lineSpacing;
    // Descent counts as a signed offset from the baseline, negative below it, so subtracting it
    // adds the depth.
    const float glyphHeight = face.ascent() - face.descent();
    if (box.truncate) {
        // Half a pixel of slack, so a box sized to its text keeps it.
        std::size_t fitting = 0;
        // The last line needs only its glyph height, not a full step: with step 20, glyph height
        // 18 and box height 38, two lines fit (20 + 18).
        while (fitting < lines.size() &&
               static_cast<float>(fitting) * step + glyphHeight <= box.height + 0.5f) {
            ++fitting;
        }
        lines.resize(fitting);
    }

    TextLayout layout;
    layout.lineCount = static_cast<int>(lines.size());
    // Truncation can leave no lines; returning here keeps the unsigned size() - 1 below from
    // wrapping round.
    if (lines.empty()) {
        return layout;
    }
    std::vector<float> widths;
    float blockWidth = 0.0f;
    for (const auto& line : lines) {
        widths.push_back(WidthOf(face, line));
        blockWidth = std::max(blockWidth, widths.back());
    }
    const float blockHeight = static_cast<float>(lines.size() - 1) * step + glyphHeight;
    // The top edge slides from the box top at alignY 1 to one block height above the box bottom at
    // 0. With y 0, height 100, block 40 and alignY 0.5 it is 50 + 20 = 70, so the block spans 30
    // to 70.
    const float top = box.y + box.alignY * box.height + (1.0f - box.alignY) * blockHeight;
    const float left = box.x + box.alignX * (box.width - blockWidth);
    const auto place = [&](float value) { return box.snap ? std::round(value) : value; };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only the line start and the baseline are rounded; advances are added as they are, so
        // rounding errors do not build up along a line.
        float penX = place(left + box.lineAlign * (blockWidth - widths[i]));
        const float baseline = place(top - face.ascent() - static_cast<float>(i) * step);
        for (const char32_t c : lines[i]) {
            const Glyph& g = face.GlyphOf(c);
            // A glyph without width, such as a blank, makes no quad but still moves the pen.
            if (g.x1 > g.x0) {
                layout.glyphs.push_back({penX + g.x0, baseline + g.y0, penX + g.x1, baseline + g.y1,
                                         g.u0, g.v0, g.u1, g.v1});
            }
            penX += g.advance;
        }
    }
    return layout;
}

} // namespace engine
