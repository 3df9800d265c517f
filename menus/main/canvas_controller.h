#pragma once

#include "engine/core/behaviour.h"

#include <string>

namespace engine {
class Canvas;
}
class MenuController;

// One page of the main menu: its canvas is on only while its name is the current page. Only
// the canvas is switched, so the page's components keep running while it is hidden.
class CanvasController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CanvasController>& t);

    std::string myIndex;

    void OnBegin() override;
    void OnFrame() override;

private:
    void ShowIfCurrent();

    engine::Ref<MenuController> menuControl;
    engine::Ref<engine::Canvas> thisCanvas;
};
