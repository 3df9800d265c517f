#pragma once

#include "engine/core/behaviour.h"

#include <string>

// The main menu's state: the name of the page shown now. Lives on the object tagged
// "GameManager".
class MenuController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MenuController>& t);

    std::string canvasIndex;
    std::string startingCanvasIndex;

    void OnBegin() override;
};
