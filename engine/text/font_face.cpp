/*
 * Turns a TrueType file into one atlas bitmap and a table of glyphs. The constructor does the
 * work: it reads the file, scales the metrics, packs the character ranges into ever larger atlases
 * until they fit, then converts the results to y-up pixels and texture coordinates. After that
 * GlyphOf only looks characters up.
 */
#include "engine/text/font_face.h"

#include "engine/platform/platform.h"

#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

struct CharacterRange {
    char32_t first;
    int count;
};

// Given as first character and count: 0x20 to 0x7E, 0xA0 to 0xFF and 0x400 to 0x45F.
constexpr std::array kRanges{CharacterRange{0x20, 0x5F}, CharacterRange{0xA0, 0x60},
                             CharacterRange{0x400, 0x60}};
constexpr int kPadding = 1;
constexpr int kLargestAtlas = 4096;

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw PlatformError("cannot read the font " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

FontFace::FontFace(const std::filesystem::path& file, float pixelHeight)
    : pixelHeight_(pixelHeight) {
    const std::vector<unsigned char> data = ReadFile(file);
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, data.data(), offset) == 0) {
        throw PlatformError("not a TrueType font: " + file.string());
    }
    // The scale makes ascent minus descent equal to pixelHeight. Font values of 1500 and -500 at
    // 20 pixels give a scale of 0.01, an ascent of 15 and a descent of -5.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(lineGap) * scale;

    std::array<std::vector<stbtt_packedchar>, kRanges.size()> packed;
    std::array<stbtt_pack_range, kRanges.size()> ranges{};
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        // Sized before its address is stored in ranges; a later resize could leave that pointer
        // dangling.
        packed[i].resize(static_cast<std::size_t>(kRanges[i].count));
        ranges[i].font_size = pixelHeight;
        ranges[i].first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        ranges[i].num_chars = kRanges[i].count;
        ranges[i].chardata_for_range = packed[i].data();
    }
    // Start from an atlas that usually fits and grow it until every glyph does.
    for (atlasSize_ = 128; atlasSize_ <= kLargestAtlas; atlasSize_ *= 2) {
        // Passes over sizes below twelve times the pixel height: at 32 pixels the limit is 384, so
        // 512 is the first one tried.
        if (static_cast<float>(atlasSize_) < pixelHeight * 12.0f) {
            continue;
        }
        atlas_.assign(static_cast<std::size_t>(atlasSize_) * atlasSize_, 0);
        stbtt_pack_context context;
        if (stbtt_PackBegin(&context, atlas_.data(), atlasSize_, atlasSize_, 0, kPadding,
                            nullptr) == 0) {
            throw PlatformError("cannot rasterise the font " + file.string());
        }
        stbtt_PackSetSkipMissingCodepoints(&context, 1);
        const int fitted = stbtt_PackFontRanges(&context, data.data(), 0, ranges.data(),
                                                static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        if (fitted != 0) {
            break;
        }
    }
    // A fit leaves the loop by the break; only doubling past the limit brings the size above it.
    if (atlasSize_ > kLargestAtlas) {
        throw PlatformError("font size " + std::to_string(pixelHeight) + " is too large");
    }

    const auto size = static_cast<float>(atlasSize_);
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        for (int c = 0; c < kRanges[i].count; ++c) {
            const stbtt_packedchar& g = packed[i][static_cast<std::size_t>(c)];
            // A space has an empty picture as well but does advance the pen, so both tests are
            // needed to keep it.
            if (g.x1 == g.x0 && g.xadvance == 0.0f) {
                continue; // not in the font
            }
            // stb_truetype measures y downwards, so signs turn and top and bottom swap: a yoff of
            // -10 and a yoff2 of 2 become y1 = 10 and y0 = -2. In the same way v0 belongs to the
            // bottom row.
            glyphs_[kRanges[i].first + static_cast<char32_t>(c)] =
                Glyph{g.xoff,      -g.yoff2,    g.xoff2,     -g.yoff,   g.x0 / size,
                      g.y1 / size, g.x1 / size, g.y0 / size, g.xadvance};
        }
    }
    // GlyphOf falls back to this glyph, so its at() finds an entry in any face that was
    // constructed.
    if (glyphs_.find(U'?') == glyphs_.end()) {
        throw PlatformError("the font " + file.string() + " has no '?'");
    }
}

const Glyph& FontFace::GlyphOf(char32_t character) const {
    const auto found = glyphs_.find(character);
    return found != glyphs_.end() ? found->second : glyphs_.at(U'?');
}

} // namespace engine
