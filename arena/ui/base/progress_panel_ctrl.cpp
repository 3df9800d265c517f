/*
 * Shows one clamped progress value as a bar width and, where a percentage text is set, as a label.
 */
#include "arena/ui/base/progress_panel_ctrl.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

void ProgressPanelCtrl::Describe(engine::TypeBuilder<ProgressPanelCtrl>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("ProgressFiller", &ProgressPanelCtrl::ProgressFiller);
    t.Field("Text", &ProgressPanelCtrl::Text);
    t.Field("PercentageText", &ProgressPanelCtrl::PercentageText);
    t.Field("fillerFullWidth", &ProgressPanelCtrl::fillerFullWidth);
    t.Method("SetProgress", &ProgressPanelCtrl::SetProgress);
    t.Method("SetText", &ProgressPanelCtrl::SetText);
}

std::string ProgressPanelCtrl::PercentageLabel(float progress) {
    const float percent = progress * 100.0f; // single precision: 0.3 gives 30
    return std::to_string(static_cast<int>(percent)) + "%";
}

void ProgressPanelCtrl::SetProgress(float val) {
    // Clamping before both uses keeps bar and label in step: 1.2 fills the bar to 225 at the
    // default width and reads 100%, not 120%.
    const float v = engine::Clamp01(val);
    ProgressFiller->SetWidth(v * fillerFullWidth);
    if (PercentageText != nullptr) {
        PercentageText->text = PercentageLabel(v);
    }
}

void ProgressPanelCtrl::SetText(std::string text) {
    // Text is written without a null check, unlike PercentageText, so a caller that may lack one
    // tests it first, as LoadingWindowCtrl does.
    Text->text = std::move(text);
}
