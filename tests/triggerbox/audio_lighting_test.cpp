/*
 * Runs audio and lighting responses against small scenes written as JSON and checks what they do
 * to the source, the lamp or the scene's lighting. Each test owns its TriggerWorld, loads a
 * response through LoadedAudio, LoadedLighting or Loaded, calls ExecuteAction itself and then
 * steps the world when the effect needs time. Responses with a duration work in steps spread over
 * frames, so those tests read values while the clock runs. The starting values in kSpeaker and
 * kLamp matter, because several checks compare against them.
 */
#include "trigger_world.h"

#include "engine/audio/audio_source.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "triggerbox/responses/audio_response.h"
#include "triggerbox/responses/lighting_response.h"

#include <gtest/gtest.h>

namespace triggerbox_test {
namespace {

using namespace Quillon::Component;

// The source starts silent and not playing, so sound or volume seen later comes from the response.
constexpr const char* kSpeaker = R"({"name": "Speaker", "id": "speaker", "components": [
    {"type": "AudioSource", "id": "source", "playOnActivate": false, "volume": 0,
     "clip": {"asset": "sounds/Chime"}}]})";

// The extra fields are JSON members without a leading comma; the comma is added here, and left out
// when there are none, to keep the text valid. The returned reference points into the scene, which
// must outlive it.
AudioResponse& LoadedAudio(TriggerWorld& scene, const std::string& fields) {
    return Loaded<AudioResponse>(
        scene, kSpeaker,
        R"({"type": "Quillon.Component.AudioResponse", "audioSource": {"component": "source"})" +
            (fields.empty() ? "" : ", " + fields) + "}");
}

engine::AudioSource& Source(TriggerWorld& scene) {
    return *scene.Find("Speaker").Get<engine::AudioSource>();
}

TEST(AudioResponse, PlaysStopsAndRewindsItsSource) {
    TriggerWorld scene;
    auto& play = LoadedAudio(scene, R"("audioSourceAction": "Play", "loopMusic": true,
        "musicVolume": 0.4, "playMusic": {"asset": "sounds/Hum"})");
    engine::AudioSource& source = Source(scene);
    play.ExecuteAction();
    EXPECT_TRUE(source.playing());
    EXPECT_TRUE(source.loop);
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    EXPECT_EQ(source.clip->name, "sounds/Hum");
    // Half a second of playback moves the source off its start, so that the time of 0 after
    // Restart proves a rewind.
    scene.Step(30);

    play.audioSourceAction = AudioResponse::AudioSourceAction::Restart;
    play.ExecuteAction();
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(source.playing()) << "a playing source goes on from the start";

    play.audioSourceAction = AudioResponse::AudioSourceAction::Stop;
    play.ExecuteAction();
    EXPECT_FALSE(source.playing());
    // Restart rewinds without starting: what it leaves behind depends on whether the source was
    // playing. The step afterwards gives a wrongly started source the chance to show itself.
    play.audioSourceAction = AudioResponse::AudioSourceAction::Restart;
    play.ExecuteAction();
    scene.Step();
    EXPECT_FALSE(source.playing()) << "a stopped source stays stopped";
}

TEST(AudioResponse, ChangesTheVolumeAtOnceOrStepByStep) {
    TriggerWorld scene;
    auto& now = LoadedAudio(scene, R"("audioSourceAction": "ChangeVolume", "musicVolume": 0.7)");
    now.ExecuteAction();
    EXPECT_FLOAT_EQ(Source(scene).volume, 0.7f);

    TriggerWorld slow;
    auto& gradual = LoadedAudio(
        slow, R"("audioSourceAction": "ChangeVolume", "musicVolume": 1, "duration": 2)");
    gradual.ExecuteAction();
    std::vector<float> heard;
    // Five seconds is well past the end of the change. The volume moves on some frames and rests
    // on others, so a value is kept just when it differs from the last one, and the list then
    // holds one entry per step, with the starting 0 as its first.
    while (slow.world().clock.gameTime() < 5.0f) {
        slow.Step();
        if (heard.empty() || heard.back() != Source(slow).volume) {
            heard.push_back(Source(slow).volume);
        }
    }
    // From 0 in 101 steps of 0.01; the step at 1 itself never comes.
    ASSERT_EQ(heard.size(), 101u);
    EXPECT_NEAR(heard[1] - heard[0], 0.01f, 1e-5f);
    EXPECT_NEAR(heard.back(), 1.0f, 1e-5f);
    EXPECT_LT(heard.back(), 1.0f);
}

TEST(AudioResponse, PlaysASoundEffectOnceAtItsPosition) {
    TriggerWorld scene;
    auto& effect = Loaded<AudioResponse>(
        scene, R"({"name": "Spot", "id": "spot", "transform": {"position": [3, 1, -2]}})",
        R"({"type": "Quillon.Component.AudioResponse", "responseType": "SoundEffect",
            "playSoundEffect": {"asset": "sounds/Chirp"}, "soundEffectPosition": {"object": "spot"},
            "musicVolume": 0.5})");
    effect.ExecuteAction();
    // No audio source is given to this response; the sound comes from a new object, found by its
    // name, that stands where "Spot" stands and takes its volume from musicVolume.
    const engine::SceneObject& shot = scene.Find("One-shot sound");
    EXPECT_EQ(shot.transform().position(), engine::Vector3(3.0f, 1.0f, -2.0f));
    EXPECT_TRUE(shot.Get<engine::AudioSource>()->playing());
    EXPECT_FLOAT_EQ(shot.Get<engine::AudioSource>()->volume, 0.5f);
}

// Intensity 0, range 5 and white are the values that the checks for an untouched light rely on.
constexpr const char* kLamp = R"({"name": "Lamp", "components": [{"type": "Light", "id": "lamp",
    "intensity": 0, "range": 5, "color": [1, 1, 1, 1]}]})";

// The lamp's kind is set after loading, so it is in place by the time a caller runs the response.
LightingResponse& LoadedLighting(TriggerWorld& scene, const std::string& fields,
                                 engine::LightType type = engine::LightType::Point) {
    auto& response = Loaded<LightingResponse>(
        scene, kLamp,
        R"({"type": "Quillon.Component.LightingResponse", "targetLight": {"component": "lamp"})" +
            (fields.empty() ? "" : ", " + fields) + "}");
    // A scene file cannot name the light's kind: its field is called "type".
    scene.Find("Lamp").Get<engine::Light>()->type = type;
    return response;
}

engine::Light& Lamp(TriggerWorld& scene) {
    return *scene.Find("Lamp").Get<engine::Light>();
}

TEST(LightingResponse, SetsALightAtOnceAndNamesTheTextThatIsNoNumber) {
    TriggerWorld scene;
    auto& response = LoadedLighting(scene, R"("changeColourType": "EditColor",
        "setColour": [1, 0, 0, 1], "setIntensity": "abc", "setBounceIntensity": "0.5",
        "setRange": "12")");
    // One unreadable text does not stop the others: "abc" is logged and leaves the intensity at
    // the lamp's 0, while colour, bounce intensity and range are still applied.
    response.ExecuteAction();
    EXPECT_TRUE(scene.Logged("Unable to parse the Set Intensity value to a float. Please make "
                             "sure it's a valid float."));
    const engine::Light& lamp = Lamp(scene);
    EXPECT_EQ(lamp.color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(lamp.intensity, 0.0f);
    EXPECT_EQ(lamp.bounceIntensity, 0.5f);
    EXPECT_EQ(lamp.range, 12.0f);
}

TEST(LightingResponse, ARangeOnADirectionalLightIsLeftAloneEitherWay) {
    // Duration 0 takes the immediate path and 0.2 the stepped one. Both must skip the range of a
    // directional light, so it stays at the lamp's 5.
    for (const float duration : {0.0f, 0.2f}) {
        TriggerWorld scene;
        auto& response =
            LoadedLighting(scene, R"("setRange": "12")", engine::LightType::Directional);
        response.duration = duration;
        response.ExecuteAction();
        scene.StepUntil(1.0f);
        EXPECT_EQ(Lamp(scene).range, 5.0f) << duration;
    }
}

TEST(LightingResponse, ALightChangeOverTimeClosesAShareOfTheGapAtEachStep) {
    TriggerWorld scene;
    auto& response = LoadedLighting(scene, R"("setIntensity": "1", "duration": 1)");
    response.ExecuteAction();
    scene.Step(3); // the steps at progress 0 and 0.02
    // Each step moves the value from where it is now towards the target by the current progress.
    // From 0 towards 1, progress 0 changes nothing and 0.02 gives 0.02; the next step, at 0.04,
    // would add 0.04 of the remaining 0.98 and reach 0.0592.
    EXPECT_NEAR(Lamp(scene).intensity, 0.02f, 1e-6f);
    scene.StepUntil(0.6f);
    EXPECT_GT(Lamp(scene).intensity, 0.5f) << "faster than a straight line";
    scene.StepUntil(3.0f);
    EXPECT_NEAR(Lamp(scene).intensity, 1.0f, 1e-5f);
    EXPECT_FALSE(scene.Logged("Unable to parse"));

    TriggerWorld silent;
    auto& bad = LoadedLighting(silent, R"("setIntensity": "abc", "duration": 1)");
    // Starting from 2 makes the fall to 0 visible, since the lamp's own 0 would look the same as
    // no change. Unlike the immediate path, the stepped one logs nothing about the text.
    Lamp(silent).intensity = 2.0f;
    bad.ExecuteAction();
    silent.StepUntil(3.0f);
    EXPECT_NEAR(Lamp(silent).intensity, 0.0f, 1e-5f) << "a text that is no number counts as 0";
    EXPECT_FALSE(silent.Logged("Unable to parse"));
}

TEST(LightingResponse, WithoutALightSaysSoAndChangesNothing) {
    TriggerWorld scene;
    auto& response = Loaded<LightingResponse>(
        scene, "", R"({"type": "Quillon.Component.LightingResponse", "setIntensity": "3"})");
    // Read before the response runs, to show that a missing light does not make it fall through to
    // the scene's lighting.
    const engine::Color ambient = engine::RenderSystem::Of(scene.world()).settings.ambientColor;
    response.ExecuteAction();
    EXPECT_TRUE(scene.Logged(
        "Unable to modify a light because the Target Light reference hasn't been set."));
    EXPECT_EQ(engine::RenderSystem::Of(scene.world()).settings.ambientColor, ambient);
}

TEST(LightingResponse, ChangesTheSkyAndAmbientColourAtOnceOrOverTenTimesItsDuration) {
    const std::string fields = R"("editType": "SceneLighting", "setSkybox": {"asset":
        "materials/gallery/SkyDusk"}, "changeAmbientLightColour": "EditColor",
        "ambientLightColour": [0.6, 0.2, 0.1, 1])";
    TriggerWorld now;
    auto& instant = LoadedLighting(now, fields);
    instant.ExecuteAction();
    const engine::SceneLighting& lit = engine::RenderSystem::Of(now.world()).settings;
    EXPECT_EQ(lit.skyMaterial->name, "materials/gallery/SkyDusk");
    EXPECT_EQ(lit.ambientColor, engine::Color(0.6f, 0.2f, 0.1f, 1.0f));

    // Each step closes a share of the gap, so a far target shows how long the steps go on.
    TriggerWorld slow;
    // Ten times 0.3 is 3 seconds of steps of 0.02, about 150 of them. A step comes every second
    // frame at 60 frames a second, so the whole change takes about 5 seconds of game time, and the
    // loop below runs to 8 to see its end.
    auto& gradual = LoadedLighting(slow, fields + R"(, "duration": 0.3)");
    gradual.ambientLightColour = engine::Color(1000.0f, 0.0f, 0.0f, 1.0f);
    engine::SceneLighting& lighting = engine::RenderSystem::Of(slow.world()).settings;
    // A known sky and a black ambient colour give the blend a fixed start; without a different
    // first sky, replacing and blending could not be told apart.
    lighting.skyMaterial = slow.world().assets.Load<engine::Material>("materials/gallery/SkyDay");
    lighting.ambientColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    const engine::Color dusk =
        slow.world().assets.Load<engine::Material>("materials/gallery/SkyDusk")->GetColor("_Tint");
    gradual.ExecuteAction();
    float lastChange = 0.0f;
    float red = lighting.ambientColor.r;
    while (slow.world().clock.gameTime() < 8.0f) {
        slow.Step();
        // Remembers when the colour last moved, which tells how long the steps had a visible
        // effect.
        if (lighting.ambientColor.r != red) {
            red = lighting.ambientColor.r;
            lastChange = slow.world().clock.gameTime();
        }
    }
    // Over the duration alone its 15 steps would be done within half a second.
    EXPECT_GT(lastChange, 1.5f);
    EXPECT_NEAR(lighting.ambientColor.r, 1000.0f, 1e-3f);
    EXPECT_EQ(lighting.skyMaterial->name, "materials/gallery/SkyDay") << "blended, not replaced";
    // The sky material keeps its name while its tint travels to the dusk one, so the blend changes
    // the material's colour and not which material is set.
    EXPECT_NEAR(lighting.skyMaterial->GetColor("_Tint").b, dusk.b, 1e-3f);
}

TEST(LightingResponse, ValidationKeepsIntensitiesBetweenZeroAndEight) {
    // The fields go into the response's JSON, and the warnings are the exact texts expected, in
    // order.
    struct Case {
        const char* fields;
        std::vector<std::string> warnings;
    };
    // Empty texts give no warning. A number outside 0 to 8 and a text that is no number get
    // different messages, and two bad fields in one response give two warnings.
    const Case cases[] = {
        {R"("setIntensity": "", "setBounceIntensity": "")", {}},
        {R"("setIntensity": "9")", {"Set intensity must be between 0 and 8."}},
        {R"("setIntensity": "-1", "setBounceIntensity": "x")",
         {"Set intensity must be between 0 and 8.",
          "Set bounce intensity must be a valid float value."}},
        {R"("setBounceIntensity": "8.5", "setRange": "far")",
         {"Set bounce intensity must be between 0 and 8.",
          "Set range must be a valid float value."}},
    };
    for (const Case& c : cases) {
        TriggerWorld scene;
        const auto& response = LoadedLighting(scene, c.fields);
        engine::ValidationReport report;
        response.Validation(report);
        // Whole lists are compared, so an extra, missing or reordered warning fails as well as a
        // wrong text.
        std::vector<std::string> texts;
        for (const auto& warning : report.warnings()) {
            texts.push_back(warning.text);
        }
        EXPECT_EQ(texts, c.warnings) << c.fields;
    }
}

} // namespace
} // namespace triggerbox_test
