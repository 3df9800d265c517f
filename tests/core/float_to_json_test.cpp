/*
 * Checks that engine::FloatToJson gives the double that a float's shortest decimal text reads back
 * as, which for 0.1f is 0.1 and not the widened 0.10000000149. The helper works out that double
 * through text, and one test compares the two over a table of values before it turns to infinity
 * and NaN.
 */
#include "engine/core/field_traits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The double nearest the float's shortest text, the long way.
double NearestToShortestText(float value) {
    char text[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same float. It
    // adds no terminator, so the end pointer must go on to from_chars.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double read = 0.0;
    std::from_chars(text, end, read);
    return read;
}

TEST(FloatToJson, GivesTheDoubleNearestTheShortestTextOfTheFloat) {
    // 8388608.5f is stored as 8388608, since floats from 2^23 up have no fraction bits.
    const float cases[] = {0.0f,
                           -0.0f,
                           1.0f,
                           -7.0f,
                           100.0f,
                           1e6f,
                           8388607.0f,
                           8388608.5f,
                           16777215.0f,
                           16777216.0f,
                           16777218.0f,
                           -3e7f,
                           1e20f,
                           0.1f,
                           -2.5f,
                           1e-8f,
                           0.33333334f,
                           123456.79f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::max()};
    for (const float value : cases) {
        SCOPED_TRACE(value);
        const nlohmann::json written = engine::FloatToJson(value);
        ASSERT_TRUE(written.is_number_float());
        const double expected = NearestToShortestText(value);
        EXPECT_EQ(written.get<double>(), expected);
        // -0.0 equals 0.0, so a lost sign would slip past the comparison above.
        EXPECT_EQ(std::signbit(written.get<double>()), std::signbit(expected));
    }
    // JSON has no number for infinity or NaN, so null is expected.
    EXPECT_TRUE(engine::FloatToJson(std::numeric_limits<float>::infinity()).is_null());
    EXPECT_TRUE(engine::FloatToJson(std::numeric_limits<float>::quiet_NaN()).is_null());
}

} // namespace
