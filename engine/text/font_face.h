#pragma once

#include <filesystem>
#include <map>
#include <vector>

namespace engine {

// One glyph as drawn from the pen position on the baseline, y up, in pixels; its picture in
// the atlas in texture coordinates (v measured from the atlas' first row).
struct Glyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    float advance;
};

// A TrueType face rasterised at one pixel height into a one-channel atlas: Latin-1 and
// Cyrillic. Other characters draw as '?'.
class FontFace {
public:
    // Throws PlatformError when the file cannot be read or is no font.
    FontFace(const std::filesystem::path& file, float pixelHeight);

    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; } // negative: below the baseline
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    const Glyph& GlyphOf(char32_t character) const;

    int atlasSize() const { return atlasSize_; }
    const std::vector<unsigned char>& atlas() const { return atlas_; }

private:
    float pixelHeight_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    int atlasSize_ = 0;
    std::vector<unsigned char> atlas_;
    std::map<char32_t, Glyph> glyphs_;
};

} // namespace engine
