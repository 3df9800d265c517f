/*
 * Checks arena arithmetic through plain function calls, with no world or scene running: sliding
 * along a contact, the stick's output, the percentage label and the measured frame rate. Each test
 * feeds fixed inputs, many of them on or near a boundary, and compares the result with a known
 * one. The tests share no state, so they can run in any order.
 */
#include "arena/libs/fps_counter.h"
#include "arena/ui/base/joystick_ctrl.h"
#include "arena/ui/base/progress_panel_ctrl.h"
#include "arena/unit/wall_slide.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;

namespace {

struct SlideCase {
    Vector3 move;
    Vector3 normal;
    Vector3 expected;
};

TEST(WallSlide, PushingMovesSlideAtFullLengthOthersPassUnchanged) {
    const float at100Degrees = 100.0f * engine::kDeg2Rad;
    const Vector3 move100{std::sin(at100Degrees), 0.0f, std::cos(at100Degrees)};
    const SlideCase cases[] = {
        // Contact facing along Z: slide along X by the sign of the move's X.
        {{0.6f, 0.0f, 0.8f}, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}},
        {{-0.1f, 0.0f, 0.995f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}},
        // A corner's normal is tilted for real: slide along Z.
        {{0.6f, 0.0f, 0.8f}, {0.0642f, 0.0f, -0.9979f}, {0.0f, 0.0f, 1.0f}},
        // Any other contact: slide along Z, and a zero Z counts as positive.
        {{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{-0.8f, 0.0f, -0.6f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        // 100 and 90 degrees to the normal push into nothing.
        {move100, {1.0f, 0.0f, 0.0f}, move100},
        {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const SlideCase& c : cases) {
        const Vector3 slide = SlideAlongContact(c.move, c.normal);
        EXPECT_EQ(slide, c.expected) << "move (" << c.move.x << ", " << c.move.z << ") gave ("
                                     << slide.x << ", " << slide.y << ", " << slide.z << ")";
    }
}

TEST(WallSlide, JustOver120DegreesSlidesAndJustUnderDoesNot) {
    // Angles are measured from +Z towards +X, so with the normal at +Z the argument is also the
    // angle between move and normal. The dot products are cos 121° = -0.515 and cos 119° = -0.485,
    // on either side of cos 120° = -0.5. The move that slides has x = 0.857, hence +X at length 1.
    const auto at = [](float degrees) {
        const float radians = degrees * engine::kDeg2Rad;
        return Vector3{std::sin(radians), 0.0f, std::cos(radians)};
    };
    const Vector3 normal{0.0f, 0.0f, 1.0f};
    EXPECT_EQ(SlideAlongContact(at(121.0f), normal), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(SlideAlongContact(at(119.0f), normal), at(119.0f));
}

TEST(JoystickMaths, OutputIsLinearInsideTheRimAndUnitLengthBeyond) {
    const struct {
        Vector2 offset;
        float radius;
        Vector2 expected;
    } cases[] = {
        {{30.0f, 40.0f}, 50.0f, {0.6f, 0.8f}},  {{100.0f, 0.0f}, 50.0f, {1.0f, 0.0f}},
        {{1.0f, 0.0f}, 50.0f, {0.02f, 0.0f}},   {{0.0f, 0.0f}, 50.0f, {0.0f, 0.0f}},
        {{0.0f, -50.0f}, 50.0f, {0.0f, -1.0f}},
    };
    // (30, 40) is exactly 50 long, so it sits on the rim and gives (0.6, 0.8), already of length
    // 1. Dividing (100, 0) by the radius would give 2, so beyond the rim the length is held at 1.
    for (const auto& c : cases) {
        const Vector2 output = JoystickCtrl::StickOutput(c.offset, c.radius);
        EXPECT_NEAR(output.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(output.y, c.expected.y, 1e-6f);
    }
}

TEST(ProgressText, WholePercentTruncatedInSinglePrecision) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"},   {0.3f, "30%"},   {0.4f, "40%"},  {0.8f, "80%"},
        {1.0f, "100%"}, {0.999f, "99%"}, {0.005f, "0%"},
    };
    for (const auto& [progress, text] : cases) {
        EXPECT_EQ(ProgressPanelCtrl::PercentageLabel(progress), text) << progress;
    }
}

TEST(FrameRate, RoundsToNearestWithHalvesToEven) {
    EXPECT_EQ(FPSCounter::MeasuredRate(30, 0.5f), 60);
    // Rounding halves up would give 63 here, and rounding them down would give 63 on the next
    // line; only halves to even passes both.
    EXPECT_EQ(FPSCounter::MeasuredRate(125, 2.0f), 62); // 62.5
    EXPECT_EQ(FPSCounter::MeasuredRate(127, 2.0f), 64); // 63.5
    EXPECT_EQ(FPSCounter::MeasuredRate(61, 1.0f), 61);
}

} // namespace
