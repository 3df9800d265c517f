/*
 * Checks how a font file becomes a face with metrics and how LayOutText turns a string and a box
 * into placed glyphs. The layout tests share one face from Face(), take their box from Box() or
 * build a bare one, and then judge line counts, glyph counts or the outer edges measured by
 * ExtentOf(). Coordinates grow upwards, so a lower line has a smaller y and an alignY of 1 means
 * the top of the box. Expected distances come from the face's own line height rather than from
 * fixed pixel numbers, with tolerances for the shapes of the letters.
 */
#include "engine/text/text_layout.h"

#include "engine/platform/platform.h"
#include "engine/render/render_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using engine::FontFace;
using engine::LayOutText;
using engine::TextBox;

// The face is built on the first call and then kept, so the font file is loaded once and the tests
// measure with identical metrics.
const FontFace& Face() {
    static const FontFace face(engine::DefaultFontFile(engine::Font::kDefaultFace), 20.0f);
    return face;
}

// The edges start inside out, so the first glyph replaces all four. A layout without glyphs leaves
// x0 greater than x1.
struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Extent ExtentOf(const engine::TextLayout& layout) {
    Extent e;
    for (const auto& g : layout.glyphs) {
        e.x0 = std::min(e.x0, g.x0);
        e.y0 = std::min(e.y0, g.y0);
        e.x1 = std::max(e.x1, g.x1);
        e.y1 = std::max(e.y1, g.y1);
    }
    return e;
}

// The box covers x 100 to 400 and y 50 to 150. Its origin is away from zero, so a layout that
// ignored x or y would show up.
TextBox Box(float alignX, float alignY) {
    TextBox box;
    box.x = 100.0f;
    box.y = 50.0f;
    box.width = 300.0f;
    box.height = 100.0f;
    box.alignX = alignX;
    box.alignY = alignY;
    box.lineAlign = alignX;
    return box;
}

TEST(FontFace, DefaultFaceIsInstalledAndHasMetrics) {
    ASSERT_FALSE(engine::DefaultFontFile(engine::Font::kDefaultFace).empty());
    EXPECT_GT(Face().ascent(), 10.0f);
    EXPECT_LT(Face().descent(), 0.0f);
    EXPECT_GT(Face().GlyphOf(U'W').advance, Face().GlyphOf(U'i').advance);
    // Characters outside the atlas draw as the question mark.
    EXPECT_EQ(Face().GlyphOf(U'\u4E2D').advance, Face().GlyphOf(U'?').advance);
}

TEST(FontFace, ABadFileIsAClearError) {
    const auto file = std::filesystem::temp_directory_path() / "platform-test-not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // face tries to read it.
    std::ofstream(file) << "hello";
    EXPECT_THROW(FontFace(file, 16.0f), engine::PlatformError);
    EXPECT_THROW(FontFace(file.string() + ".missing", 16.0f), engine::PlatformError);
    std::filesystem::remove(file);
}

// Shares from 0 to 1: 0 is left or bottom, 0.5 the middle, 1 right or top.
struct AlignCase {
    float alignX;
    float alignY;
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

// The block sits at the share of the box's free space the alignment names.
TEST_P(TextAlignment, PlacesTheBlockInTheBox) {
    const AlignCase c = GetParam();
    const TextBox box = Box(c.alignX, c.alignY);
    const Extent e = ExtentOf(LayOutText(Face(), "Fight", box));
    // Without glyphs the extent is still inside out and the sums below would mean nothing, so the
    // test stops here.
    ASSERT_LT(e.x0, e.x1);
    // The space left over on both sides adds up to the free space, and the alignment says what
    // share of it lies left or below. Text 50 wide in the 300 wide box leaves 250, so alignX 0.5
    // expects 125 on the left and alignX 1 the whole 250.
    const float freeLeft = e.x0 - box.x;
    const float freeRight = box.x + box.width - e.x1;
    const float freeBelow = e.y0 - box.y;
    const float freeAbove = box.y + box.height - e.y1;
    EXPECT_GE(freeLeft, -2.0f);
    EXPECT_GE(freeRight, -2.0f);
    EXPECT_GE(freeBelow, -2.0f);
    EXPECT_GE(freeAbove, -2.0f);
    // Glyph side bearings and the space between ascent and the caps allow a few pixels.
    EXPECT_NEAR(freeLeft, (freeLeft + freeRight) * c.alignX, 4.0f);
    EXPECT_NEAR(freeBelow, (freeBelow + freeAbove) * c.alignY, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{0, 1}, AlignCase{0.5f, 0.5f}, AlignCase{1, 0},
                                           AlignCase{1, 1}, AlignCase{0, 0}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) {
                             // Test names may not contain a dot, so shares are written as whole
                             // percentages: 0.5 and 0.5 give "X50Y50".
                             const auto percent = [](float share) {
                                 return std::to_string(static_cast<int>(share * 100.0f));
                             };
                             return "X" + percent(info.param.alignX) + "Y" +
                                    percent(info.param.alignY);
                         });

TEST(TextLayout, WrapsAtSpacesToFitTheWidth) {
    TextBox box = Box(0, 1);
    box.width = 120.0f;
    box.wrap = true;
    const engine::TextLayout wrapped = LayOutText(Face(), "one two three four five six", box);
    EXPECT_GT(wrapped.lineCount, 1);
    const Extent e = ExtentOf(wrapped);
    EXPECT_LE(e.x1, box.x + box.width + 1.0f);

    // Same text and same width with only the flag changed, which shows that the extra lines came
    // from wrapping.
    box.wrap = false;
    EXPECT_EQ(LayOutText(Face(), "one two three four five six", box).lineCount, 1);
}

TEST(TextLayout, AWordWiderThanTheBoxKeepsALineOfItsOwn) {
    TextBox box = Box(0, 1);
    // The first word is far wider than 30, yet it is neither split nor dropped; the break comes at
    // the space, which gives two lines.
    box.width = 30.0f;
    box.wrap = true;
    EXPECT_EQ(LayOutText(Face(), "unbreakable go", box).lineCount, 2);
}

TEST(TextLayout, TruncationDropsLinesBelowTheBox) {
    TextBox box = Box(0, 1);
    // Room for two whole lines and a fifth of a third, so the third line counts as not fitting.
    box.height = Face().lineHeight() * 2.2f;
    box.truncate = true;
    EXPECT_EQ(LayOutText(Face(), "a\nb\nc\nd", box).lineCount, 2);
    box.truncate = false;
    EXPECT_EQ(LayOutText(Face(), "a\nb\nc\nd", box).lineCount, 4);
}

TEST(TextLayout, NewLinesStackDownwardsAndSpacingStretchesThem) {
    TextBox box = Box(0, 1);
    const Extent one = ExtentOf(LayOutText(Face(), "H", box));
    const Extent two = ExtentOf(LayOutText(Face(), "H\nH", box));
    // With alignY 1 the top of the block is fixed, so a second line must leave the first where it
    // was and move just the lower edge. Both lines hold the same letter, which makes that movement
    // exactly one line advance.
    EXPECT_FLOAT_EQ(two.y1, one.y1);
    EXPECT_NEAR(one.y0 - two.y0, Face().lineHeight(), 0.01f);
    box.lineSpacing = 2.0f;
    const Extent spaced = ExtentOf(LayOutText(Face(), "H\nH", box));
    EXPECT_NEAR(one.y0 - spaced.y0, Face().lineHeight() * 2.0f, 0.01f);
}

TEST(TextLayout, ZeroSizeBoxHangsTheBlockFromItsPoint) {
    TextBox point;
    point.alignX = 0.5f;
    point.alignY = 0.5f;
    const Extent e = ExtentOf(LayOutText(Face(), "Centre", point));
    // The sum of both edges is twice the centre, so a tolerance of 3 lets the centre be off by
    // 1.5.
    EXPECT_NEAR(e.x0 + e.x1, 0.0f, 3.0f);
    EXPECT_LT(e.y0, 0.0f);
    EXPECT_GT(e.y1, 0.0f);
}

TEST(TextLayout, Utf8AndMalformedBytes) {
    const TextBox box = Box(0, 1);
    // Two Cyrillic letters are two glyphs; a stray continuation byte and a cut-off sequence
    // each become one '?'.
    EXPECT_EQ(LayOutText(Face(), "\xD0\x96\xD0\x96", box).glyphs.size(), 2u);
    // The expected four are 'a', '?', 'b', '?'. The literal is split because a hex escape takes in
    // every hex digit that follows, so "\x80b" would be read as one escape.
    EXPECT_EQ(LayOutText(Face(),
                         "a\x80"
                         "b\xE2\x82",
                         box)
                  .glyphs.size(),
              4u);
    EXPECT_TRUE(LayOutText(Face(), "", box).glyphs.empty());
}

TEST(TextLayout, SnappingPutsPenAndBaselineOnWholePixels) {
    TextBox box = Box(0.5f, 0.5f);
    // Fractional origins give the snapping something to do; with whole numbers the test could pass
    // without it.
    box.x = 10.3f;
    box.y = 20.7f;
    box.snap = true;
    const engine::TextLayout layout = LayOutText(Face(), "S", box);
    ASSERT_EQ(layout.glyphs.size(), 1u);
    const engine::Glyph& glyph = Face().GlyphOf(U'S');
    // A placed glyph's corner is the pen position plus the glyph's own offset, which need not be
    // whole. Taking the offset away gives back the baseline and pen that snapping rounds.
    const float baseline = layout.glyphs[0].y0 - glyph.y0;
    const float pen = layout.glyphs[0].x0 - glyph.x0;
    EXPECT_NEAR(baseline, std::round(baseline), 1e-3f);
    EXPECT_NEAR(pen, std::round(pen), 1e-3f);
}

} // namespace
