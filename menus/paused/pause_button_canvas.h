#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Canvas;
}
class MenuController_Paused;

// Shows its canvas only while the game runs: the on-screen pause button, for touch screens
// that have no pause key, gives way to the pause pages.
class PauseButtonCanvas : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PauseButtonCanvas>& t);

    void OnBegin() override;
    void OnFrame() override;

private:
    engine::Ref<MenuController_Paused> pauseControl;
    engine::Ref<engine::Canvas> myCanvas;
};
