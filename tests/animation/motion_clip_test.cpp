// Clip curves sampled at and between their keys, and clip files refused for what they hold.
#include "animation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using animation_test::AnimationWorld;
using nlohmann::json;

namespace {

// Builds one curve as a clip file writes it. The sampling tests need no object at `path`; some use
// it just to label the curve.
json Curve(const std::string& property, const std::string& interpolation, const json& keys,
           const std::string& path = "Body") {
    return {
        {"path", path}, {"property", property}, {"interpolation", interpolation}, {"keys", keys}};
}

// The default length of 2 s is long enough for keys up to 2 s, since a key beyond the clip's
// length is refused.
json ClipOf(const std::vector<json>& curves, float length = 2.0f, bool loop = false) {
    return {{"kind", "MotionClip"}, {"length", length}, {"loop", loop}, {"curves", curves}};
}

// One row of a sampling table; `what` is printed when the row fails.
struct Sample {
    const char* what;
    float time;
    float expected; // x of the sampled value
};

TEST(MotionClip, CurvesHitTheirKeysAndBlendBetweenThem) {
    AnimationWorld scene;
    const json keys = {{{"time", 0.0}, {"value", {0, 0, 0}}},
                       {{"time", 1.0}, {"value", {4, 0, 0}}},
                       {{"time", 2.0}, {"value", {2, 0, 0}}}};
    // The same three keys, 0, 4 and 2, go through all three interpolations, so the differences
    // below come from the blending alone. The fourth curve writes its own tangents; in the third
    // the slopes are worked out from the neighbouring keys.
    const engine::MotionClip& clip = scene.Clip(
        ClipOf({Curve("position", "step", keys, "Step"), Curve("position", "linear", keys, "Line"),
                // Flat ends and the slope (2 - 0) / 2 = 1 at the middle key.
                Curve("position", "cubic", keys, "Cubic"),
                Curve("position", "cubic",
                      {{{"time", 0.0}, {"value", {0, 0, 0}}, {"out", {8, 0, 0}}},
                       {{"time", 1.0}, {"value", {0, 0, 0}}, {"in", {0, 0, 0}}}},
                      "Tangent")}),
        "clip");
    // The curves keep the order they have in the file, so the indexes match the list above.
    const engine::ClipCurve& step = clip.curves[0];
    const engine::ClipCurve& linear = clip.curves[1];
    const engine::ClipCurve& cubic = clip.curves[2];
    const engine::ClipCurve& tangent = clip.curves[3];

    // A step curve switches on the key itself, so 1.0 already gives 4. Outside the keys the
    // nearest end holds: 0 before the first, 2 after the last.
    const Sample samples[] = {
        {"step at a key", 1.0f, 4.0f},
        {"step between keys holds the earlier key", 1.5f, 4.0f},
        {"step before the first key", -1.0f, 0.0f},
        {"step after the last key", 3.0f, 2.0f},
    };
    for (const Sample& sample : samples) {
        EXPECT_FLOAT_EQ(step.Sample(sample.time).x, sample.expected) << sample.what;
    }
    // A quarter of the way from 0 to 4 is 1, and halfway from 4 to 2 is 3.
    EXPECT_FLOAT_EQ(linear.Sample(0.25f).x, 1.0f);
    EXPECT_FLOAT_EQ(linear.Sample(1.5f).x, 3.0f);
    EXPECT_FLOAT_EQ(linear.Sample(2.0f).x, 2.0f);
    EXPECT_FLOAT_EQ(cubic.Sample(1.0f).x, 4.0f);
    // Hermite at s = 0.5 from 0 (slope 0) to 4 (slope 1 over a span of 1): 2 - 1/8.
    EXPECT_FLOAT_EQ(cubic.Sample(0.5f).x, 1.875f);
    // A written tangent: 8 per second leaving 0, landing flat on 0: 8 / 8 at the middle.
    EXPECT_FLOAT_EQ(tangent.Sample(0.5f).x, 1.0f);
}

TEST(MotionClip, RotationsTurnTheShortWayAndStatesStep) {
    AnimationWorld scene;
    // From 170 to -170 degrees is 20 degrees by way of 180 but 340 by way of 0. Blending the
    // written angles as plain numbers would give 0 at the middle.
    const engine::MotionClip& clip = scene.Clip(
        ClipOf({Curve("rotation", "linear",
                      {{{"time", 0.0}, {"value", {0, 170, 0}}},
                       {{"time", 1.0}, {"value", {0, -170, 0}}}}),
                {{"path", "Body"},
                 {"property", "active"},
                 {"keys", {{{"time", 0.0}, {"value", true}}, {{"time", 0.5}, {"value", false}}}}}}),
        "turn");
    // Sample returns four numbers whatever the property; for a rotation they are the quaternion's
    // x, y, z and w, not the angles written in the file.
    const engine::Vector4 halfway = clip.curves[0].Sample(0.5f);
    const engine::Quaternion rotation{halfway.x, halfway.y, halfway.z, halfway.w};
    EXPECT_NEAR(engine::EulerAngles(rotation).y, 180.0f, 1e-3f) << "through 180, not through 0";
    // The file names no interpolation for this curve: an active flag gets Step without being
    // asked.
    EXPECT_EQ(clip.curves[1].interpolation, engine::KeyBlend::Step);
    // A flag is sampled as 1 or 0 in x, and the new value starts exactly at the key's time.
    EXPECT_EQ(clip.curves[1].Sample(0.49f).x, 1.0f);
    EXPECT_EQ(clip.curves[1].Sample(0.5f).x, 0.0f);
}

// A sampler keeps the span it used last; a time in any other span must not blend the old one.
TEST(MotionClip, AKeptSpanFollowsTheTimeAnywhereInTheCurve) {
    AnimationWorld scene;
    const engine::MotionClip& clip =
        scene.Clip(ClipOf({Curve("position", "linear",
                                 {{{"time", 0.0}, {"value", {0, 0, 0}}},
                                  {{"time", 1.0}, {"value", {10, 0, 0}}},
                                  {{"time", 2.0}, {"value", {0, 0, 0}}},
                                  {{"time", 3.0}, {"value", {10, 0, 0}}},
                                  {{"time", 4.0}, {"value", {0, 0, 0}}}})},
                          4.0f, true),
                   "zigzag");
    // The order of the rows matters, as each starts from the span the row before left behind. They
    // move forward, back, to the start and past the end. In the zigzag a wrong span shows up: 3.75
    // lies in the fall from 10 to 0, a quarter before its end, so x is 2.5.
    const Sample samples[] = {
        {"first span", 0.5f, 5.0f},
        {"on to a later span", 2.5f, 5.0f},
        {"back to an earlier span", 1.5f, 5.0f},
        {"the last span", 3.75f, 2.5f},
        {"wrapped to the start", 0.25f, 2.5f},
        {"on a key", 2.0f, 0.0f},
        {"on the key before", 1.0f, 10.0f},
        {"past the end", 5.0f, 0.0f},
        {"back inside after the end", 3.5f, 5.0f},
    };
    // Declared outside the loop so that it carries over from sample to sample; starting each one
    // at 0 would test nothing about a kept span. Time 5 gives the last key's value although the
    // clip loops, because a curve does not wrap time itself.
    std::size_t span = 0;
    for (const Sample& sample : samples) {
        EXPECT_FLOAT_EQ(clip.curves[0].Sample(sample.time, span).x, sample.expected) << sample.what;
    }
}

TEST(MotionClip, LoopingClipsWrapAndOthersHoldTheirEnd) {
    AnimationWorld scene;
    // A clip without curves is accepted, and the time mapping needs only its length and loop flag.
    engine::MotionClip& clip = scene.Clip(ClipOf({}, 2.0f, true), "loop");
    EXPECT_FLOAT_EQ(clip.TimeAt(2.0f), 0.0f);
    // 5.5 s is two full rounds of 2 s and 1.5 s more.
    EXPECT_FLOAT_EQ(clip.TimeAt(5.5f), 1.5f);
    // The flag is read on each call, so changing it on the loaded clip takes effect at once.
    // Without looping, time is clamped at both ends: 5.5 becomes 2 and -1 becomes 0.
    clip.loop = false;
    EXPECT_FLOAT_EQ(clip.TimeAt(5.5f), 2.0f);
    EXPECT_FLOAT_EQ(clip.TimeAt(-1.0f), 0.0f);
}

// A clip that must be refused, with the whole message expected, place included.
struct BadClip {
    const char* what;
    json data;
    const char* error;
};

TEST(MotionClip, BadClipsAreRefusedWithThePlace) {
    // Valid keys inside the default length, so a case that uses them fails for its own fault. With
    // a length of 0.25 s the same list becomes the fault, as its second key is at 0.5 s.
    const json ordered = {{{"time", 0.0}, {"value", {0, 0, 0}}},
                          {{"time", 0.5}, {"value", {1, 0, 0}}}};
    // The places count curves and keys from 0 and start at the top of the clip: in the first case
    // the bad key is the third of the second curve, hence /curves/1/keys/2.
    const BadClip cases[] = {
        {"keys out of order",
         ClipOf({Curve("position", "linear", ordered),
                 Curve("scale", "linear",
                       {{{"time", 0.0}, {"value", {1, 1, 1}}},
                        {{"time", 0.75}, {"value", {2, 2, 2}}},
                        {{"time", 0.5}, {"value", {1, 1, 1}}}})}),
         "/curves/1/keys/2/time: expected keys in order of time; 0.500000 s does not come after "
         "0.750000 s"},
        {"a key past the end", ClipOf({Curve("position", "linear", ordered)}, 0.25f),
         "/curves/0/keys/1/time: expected a time from 0 to the clip's length, 0.250000 s"},
        {"no keys", ClipOf({Curve("position", "linear", json::array())}),
         "/curves/0/keys: expected a list of at least one key"},
        {"an unknown property", ClipOf({Curve("colour", "linear", ordered)}),
         "/curves/0/property: expected one of position, rotation, scale, active, "
         "materialColor, imageAlpha, groupAlpha (or its number)"},
        {"a value of the wrong shape",
         ClipOf({Curve("groupAlpha", "linear", {{{"time", 0.0}, {"value", {1, 0, 0}}}})}),
         "/curves/0/keys/0/value: expected a number"},
        {"tangents on a rotation",
         ClipOf({Curve("rotation", "cubic",
                       {{{"time", 0.0}, {"value", {0, 0, 0}}, {"in", {0, 0, 0}}}})}),
         "/curves/0/keys/0/in: only cubic curves of vectors, colours and alphas take tangents"},
        {"a blended active flag",
         ClipOf({Curve("active", "linear", {{{"time", 0.0}, {"value", true}}})}),
         "/curves/0/interpolation: an active flag only steps from key to key"},
        {"no length",
         {{"kind", "MotionClip"}, {"length", 0}},
         "/length: expected a number of seconds above 0"},
    };
    for (const BadClip& bad : cases) {
        // A new world for each case, so nothing left by one refusal can affect the next.
        AnimationWorld scene;
        try {
            scene.Clip(bad.data, "bad");
            // Reached only when the clip was accepted. The failure does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << bad.what << " was read";
        } catch (const engine::FieldError& error) {
            // The clip comes from memory, so the message starts with the place and has no file
            // name before it.
            EXPECT_EQ(std::string(error.what()), bad.error) << bad.what;
        }
    }
}

} // namespace
