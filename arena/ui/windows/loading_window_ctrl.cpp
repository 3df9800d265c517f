#include "arena/ui/windows/loading_window_ctrl.h"

#include "arena/scene/scene_controller.h"
#include "arena/ui/base/progress_panel_ctrl.h"
#include "engine/core/world.h"

#include <array>

namespace {

struct LoadingStep {
    float progress;
    float pause; // seconds of game time
};

constexpr std::array kLoadingSteps{LoadingStep{0.0f, 0.5f}, LoadingStep{0.3f, 0.2f},
                                   LoadingStep{0.4f, 0.2f}, LoadingStep{0.8f, 0.2f},
                                   LoadingStep{1.0f, 0.2f}};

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
    SceneController::instance(world())->InitStage();
    Close();
}
