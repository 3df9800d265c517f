#pragma once

#include "arena/ui/base/closable_window_ctrl.h"

class ProgressPanelCtrl;

// Steps its progress bar through a fixed sequence, then starts the battle and closes. When the
// battle cannot start, it stays open and says so.
class LoadingWindowCtrl : public ClosableWindowCtrl {
public:
    static void Describe(engine::TypeBuilder<LoadingWindowCtrl>& t);

    engine::Ref<ProgressPanelCtrl> ProgressPanel;

    void Init() override;

private:
    engine::Routine LoadingSequence();
    void ShowCouldNotStart();
};
