#include "arena/ui/windows/loading_window_ctrl.h"

#include "arena/scene/scene_controller.h"
#include "arena/ui/base/progress_panel_ctrl.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

#include <array>

namespace {

struct LoadingStep {
    float progress;
    float pause; // seconds of game time
};

constexpr std::array kLoadingSteps{LoadingStep{0.0f, 0.5f}, LoadingStep{0.3f, 0.2f},
                                   LoadingStep{0.4f, 0.2f}, LoadingStep{0.8f, 0.2f},
                                   LoadingStep{1.0f, 0.2f}};

constexpr const char* kCouldNotStart = "The arena could not start";

} // namespace

void LoadingWindowCtrl::Describe(engine::TypeBuilder<LoadingWindowCtrl>& t) {
    t.Extends<ClosableWindowCtrl>();
    t.Field("ProgressPanel", &LoadingWindowCtrl::ProgressPanel);
}

void LoadingWindowCtrl::Init() {
    StartRoutine(LoadingSequence());
    ClosableWindowCtrl::Init();
}

engine::Routine LoadingWindowCtrl::LoadingSequence() {
    for (const LoadingStep& step : kLoadingSteps) {
        ProgressPanel->SetProgress(step.progress);
        co_await engine::Wait{step.pause};
    }
    try {
        SceneController& scene = *SceneController::instance(world());
        scene.InitStage();
        if (!scene.stageStarted()) {
            ShowCouldNotStart();
            co_return;
        }
    } catch (...) {
        ShowCouldNotStart();
        throw; // the routine's error line names what broke
    }
    Close();
}

// The window stays and tells the player; the log has the error line that says why. Without a
// text to write to, it shows nothing more, so that the stage's own error stays the one logged.
void LoadingWindowCtrl::ShowCouldNotStart() {
    if (ProgressPanel != nullptr && ProgressPanel->Text != nullptr) {
        ProgressPanel->SetText(kCouldNotStart);
    }
}
