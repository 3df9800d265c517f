#pragma once

#include "engine/core/behaviour.h"

#include <string>

namespace engine {
class Canvas;
}
class MenuController_Paused;

// One page of a pause menu: its canvas is on only while the game is paused and its name is
// the current pause page.
class CanvasController_Paused : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CanvasController_Paused>& t);

    std::string myIndex;

    void OnBegin() override;
    void OnFrame() override;

private:
    engine::Ref<MenuController_Paused> pauseControl;
    engine::Ref<engine::Canvas> myCanvas;
};
