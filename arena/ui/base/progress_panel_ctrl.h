#pragma once

#include "engine/core/behaviour.h"

#include <string>

namespace engine {
class UiRect;
class Text;
} // namespace engine

// A progress bar: a fill whose width shows the progress, and an optional percentage text.
class ProgressPanelCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ProgressPanelCtrl>& t);

    engine::Ref<engine::UiRect> ProgressFiller;
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Text> PercentageText;
    float fillerFullWidth = 225.0f;

    void SetProgress(float val);
    void SetText(std::string text);

    // The whole percentage of a progress in [0, 1], truncated, with a "%" sign.
    static std::string PercentageLabel(float progress);
};
