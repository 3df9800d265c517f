#pragma once

#include "engine/core/behaviour.h"

#include <vector>

namespace engine {
class InputSystem;
}

// Lets the keyboard work a menu: the arrow keys (and Tab) move a selection over the buttons
// on screen, top to bottom and left to right, and Return or Space presses the selected one.
// Only the buttons of the topmost canvases count (an advert over the menu takes the keys), and
// none below lowestCanvasOrder (a level's own buttons are left to the level).
// The selection is a pointer of its own, so buttons give the same feedback and run the same
// click as under the mouse. Moving the mouse drops the selection.
class MenuKeyboardNavigation : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MenuKeyboardNavigation>& t);

    // The selection's pointer id, apart from the mouse (0) and touches (from 1).
    static constexpr int kKeyboardPointer = -1;

    int lowestCanvasOrder = 0;

    void OnFrame() override;

private:
    struct Choice {
        engine::Ref<engine::SceneObject> button;
        engine::Vector2 centre;
    };

    // Buttons drawn on the topmost enabled canvases, in reading order.
    std::vector<Choice> VisibleButtons() const;
    static int StepOf(const engine::InputSystem& input);
    void Select(const Choice& choice);
    void Drop();
    void Press(const Choice& choice);

    engine::Ref<engine::SceneObject> selected;
};
