/*
 * Changes a single light or the scene's sky and ambient colour, either in one go or in steps.
 * ExecuteAction picks the target from editType and the manner from duration: exactly 0 writes the
 * values at once, and other durations hand a callback to StartTimedChange. The callbacks keep no
 * start value; each step moves the live value a share p of the way to its target. Validation
 * checks the typed numbers without touching the light.
 */
#include "triggerbox/responses/lighting_response.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "triggerbox/component/parameter_type.h"

namespace Quillon::Component {

namespace {

// Only CheckIntensity uses this bound; the setters write the parsed number as it is. The warning
// texts in Validation spell out 0 and 8, so they must change along with it.
constexpr float kMostIntensity = 8.0f;

bool HasRange(const engine::Light& light) {
    return light.type == engine::LightType::Point || light.type == engine::LightType::Spot;
}

// When current is the live value, repeated steps compound: from 2 towards 6, p = 0.5 gives 4, and
// a second step with 0.5 gives 5. A step with p = 1 lands on the target.
float Toward(float current, float target, float p) {
    return current + (target - current) * p;
}

// Sets `value` from a non-empty text, or logs `complaint` when the text is no number.
void SetFromText(engine::Log& log, const std::string& text, float& value,
                 const std::string& complaint) {
    if (text.empty()) {
        return;
    }
    // A text that fails to parse leaves value as it was, so one bad field doesn't stop the others
    // from being applied.
    if (const auto parsed = ParseFloat(text)) {
        value = *parsed;
    } else {
        log.Warning(complaint);
    }
}

// The warnings for an intensity typed as text: out of 0..8, or no number at all.
void CheckIntensity(engine::ValidationReport& report, const std::string& text,
                    const std::string& outOfRange, const std::string& notANumber) {
    // An empty text counts as 0, which is in range, so an unused field raises no warning. Both
    // ends are allowed: "8" passes, "8.5" gets outOfRange and "abc" gets notANumber.
    const auto value = text.empty() ? std::optional<float>(0.0f) : ParseFloat(text);
    if (!value) {
        report.Warn(notANumber);
    } else if (*value > kMostIntensity || *value < 0.0f) {
        report.Warn(outOfRange);
    }
}

} // namespace

void LightingResponse::Describe(engine::TypeBuilder<LightingResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("editType", &LightingResponse::editType);
    t.Field("targetLight", &LightingResponse::targetLight);
    t.Field("changeColourType", &LightingResponse::changeColourType);
    t.Field("setColour", &LightingResponse::setColour);
    t.Field("setIntensity", &LightingResponse::setIntensity);
    t.Field("setBounceIntensity", &LightingResponse::setBounceIntensity);
    t.Field("setRange", &LightingResponse::setRange);
    t.Field("setSkybox", &LightingResponse::setSkybox);
    t.Field("changeAmbientLightColour", &LightingResponse::changeAmbientLightColour);
    t.Field("ambientLightColour", &LightingResponse::ambientLightColour);
}

bool LightingResponse::ExecuteAction() {
    // Scene changes are handled first because they need no targetLight; the null check below
    // applies to single lights only.
    if (editType != EditType::SingleLightSource) {
        if (duration == 0.0f) {
            SetSceneLighting();
        } else {
            ChangeSceneLightingOverTime();
        }
        return false;
    }
    engine::Light* light = targetLight.Get();
    if (light == nullptr) {
        world().log.Warning(
            "Unable to modify a light because the Target Light reference hasn't been set.");
        return false;
    }
    if (duration == 0.0f) {
        SetLight(*light);
    } else {
        ChangeLightColourOverTime();
    }
    return false;
}

void LightingResponse::SetSceneLighting() {
    engine::SceneLighting& lighting = engine::RenderSystem::Of(world()).settings;
    if (setSkybox) {
        lighting.skyMaterial = setSkybox;
    }
    if (changeAmbientLightColour == ChangeColourType::EditColor) {
        lighting.ambientColor = ambientLightColour;
    }
}

void LightingResponse::SetLight(engine::Light& light) {
    if (changeColourType == ChangeColourType::EditColor) {
        light.color = setColour;
    }
    engine::Log& log = world().log;
    SetFromText(log, setIntensity, light.intensity,
                "Unable to parse the Set Intensity value to a float. Please make sure it's a "
                "valid float.");
    SetFromText(log, setBounceIntensity, light.bounceIntensity,
                "Unable to parse the Set Bounce Intensity value to a float. Please make sure "
                "it's a valid float.");
    if (HasRange(light)) {
        SetFromText(log, setRange, light.range,
                    "Unable to parse the Set Range value to a float. Please make sure it's a "
                    "valid float.");
    }
}

void LightingResponse::ChangeLightColourOverTime() {
    struct Targets {
        float intensity, bounceIntensity, range;
    };
    // The callback is mutable because it stores the parsed targets between steps. It looks
    // targetLight up again each time, so a step that finds no light does nothing.
    StartTimedChange(duration, [this, targets = std::optional<Targets>()](float p) mutable {
        engine::Light* light = targetLight.Get();
        if (light == nullptr) {
            return;
        }
        // Parsed once, on the first step that finds a light. The 0 given to an empty text is never
        // applied, since the steps below test the text first.
        if (!targets) {
            targets = Targets{ParseFloat(setIntensity).value_or(0.0f),
                              ParseFloat(setBounceIntensity).value_or(0.0f),
                              ParseFloat(setRange).value_or(0.0f)};
        }
        if (changeColourType == ChangeColourType::EditColor) {
            light->color = light->color + (setColour - light->color) * p;
        }
        if (!setIntensity.empty()) {
            light->intensity = Toward(light->intensity, targets->intensity, p);
        }
        if (!setBounceIntensity.empty()) {
            light->bounceIntensity = Toward(light->bounceIntensity, targets->bounceIntensity, p);
        }
        if (!setRange.empty() && HasRange(*light)) {
            light->range = Toward(light->range, targets->range, p);
        }
    });
}

void LightingResponse::ChangeSceneLightingOverTime() {
    constexpr float kStretch = 10.0f; // the scene's change runs this many times `duration`
    StartTimedChange(duration * kStretch, [this](float p) {
        engine::SceneLighting& lighting = engine::RenderSystem::Of(world()).settings;
        // SetSceneLighting swaps the material reference, but this path blends into the material
        // the scene already holds. It needs both materials, so with no current sky it leaves the
        // sky alone.
        if (setSkybox && lighting.skyMaterial) {
            lighting.skyMaterial->Lerp(*lighting.skyMaterial, *setSkybox, p);
        }
        if (changeAmbientLightColour == ChangeColourType::EditColor) {
            lighting.ambientColor =
                lighting.ambientColor + (ambientLightColour - lighting.ambientColor) * p;
        }
    });
}

void LightingResponse::Validation(engine::ValidationReport& report) const {
    CheckIntensity(report, setIntensity, "Set intensity must be between 0 and 8.",
                   "Set intensity must be a valid float value.");
    CheckIntensity(report, setBounceIntensity, "Set bounce intensity must be between 0 and 8.",
                   "Set bounce intensity must be a valid float value.");
    // The order matters: targetLight is tested before it is dereferenced. Without a light, or with
    // one that has no range, a bad range text goes unreported because it would not be used.
    if (!setRange.empty() && !ParseFloat(setRange) && targetLight && HasRange(*targetLight)) {
        report.Warn("Set range must be a valid float value.");
    }
}

} // namespace Quillon::Component
