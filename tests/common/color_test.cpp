/*
 * Checks colour arithmetic, the named colours, clamped blending and the conversion to Vector4 and
 * back, comparing mostly through the tolerant equality of Color.
 */
#include "common/math.h"
#include "printers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Color, ArithmeticAndEquality) {
    const Color c{0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_EQ(c + c, (Color{0.4f, 0.8f, 1.2f, 1.6f}));
    EXPECT_EQ(c - c, (Color{0, 0, 0, 0}));
    EXPECT_EQ(c * 0.5f, 0.5f * c);
    EXPECT_EQ(c * Color(0.5f, 0, 1, 2), (Color{0.1f, 0, 0.6f, 1.6f}));
    EXPECT_EQ(c / 2, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(Color(1, 0, 0), Color::Red());
    EXPECT_NE(Color::Black(), Color::Clear());
    // Equality has a tolerance: 9e-6 off in one channel still matches, 11e-6 does not.
    EXPECT_EQ(Color::White(), (Color{1, 1, 1, 1.000009f}));
    EXPECT_NE(Color::White(), (Color{1, 1, 1, 1.000011f}));
}

TEST(Color, LerpIsClampedAndVector4RoundTrips) {
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 0.5f), Color::Gray());
    // A factor of 3 is clamped to 1, so the far end comes back unchanged.
    EXPECT_EQ(Lerp(Color::Red(), Color::Clear(), 3.0f), Color::Clear());
    EXPECT_EQ(Lerp(Color::Red(), Color::Clear(), -3.0f), Color::Red());
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ToVector4(c), (Vector4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(FromVector4(ToVector4(c)), c);
}

} // namespace
} // namespace engine
