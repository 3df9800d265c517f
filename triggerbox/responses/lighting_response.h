#pragma once

#include "engine/render/light.h"
#include "engine/render/material.h"
#include "triggerbox/component/quillon_component.h"

#include <string>

namespace Quillon::Component {

// Changes one light (colour, intensity, bounce intensity, range) or the scene's sky material
// and ambient colour, at once or over `duration`. Numbers are typed as text; an empty text
// leaves that value alone.
class LightingResponse : public ResponseComponent {
public:
    enum class EditType : std::int32_t { SingleLightSource = 0, SceneLighting = 1 };
    enum class ChangeColourType : std::int32_t { RemainTheSame = 0, EditColor = 1 };

    static void Describe(engine::TypeBuilder<LightingResponse>& t);

    EditType editType = EditType::SingleLightSource;
    engine::Ref<engine::Light> targetLight;
    ChangeColourType changeColourType = ChangeColourType::RemainTheSame;
    engine::Color setColour{0.0f, 0.0f, 0.0f, 0.0f};
    std::string setIntensity;
    std::string setBounceIntensity;
    std::string setRange; // point and spot lights only
    engine::Ref<engine::Material> setSkybox;
    ChangeColourType changeAmbientLightColour = ChangeColourType::RemainTheSame;
    engine::Color ambientLightColour{0.0f, 0.0f, 0.0f, 0.0f};

    bool ExecuteAction() override;
    void Validation(engine::ValidationReport& report) const override;

private:
    void SetSceneLighting();
    void SetLight(engine::Light& light);
    void ChangeLightColourOverTime();
    // Runs about ten times `duration`, closing a share of the gap at each step.
    void ChangeSceneLightingOverTime();
};

} // namespace Quillon::Component

template <> struct engine::EnumNames<Quillon::Component::LightingResponse::EditType> {
    using E = Quillon::Component::LightingResponse::EditType;
    static constexpr std::array entries{EnumEntry<E>{E::SingleLightSource, "SingleLightSource"},
                                        EnumEntry<E>{E::SceneLighting, "SceneLighting"}};
};

template <> struct engine::EnumNames<Quillon::Component::LightingResponse::ChangeColourType> {
    using E = Quillon::Component::LightingResponse::ChangeColourType;
    static constexpr std::array entries{EnumEntry<E>{E::RemainTheSame, "RemainTheSame"},
                                        EnumEntry<E>{E::EditColor, "EditColor"}};
};
