/*
 * Turns key presses into pointer steps on the screen interface. Each frame OnFrame reads the keys,
 * gathers the candidate buttons from the draw list, and then drops, moves or presses the
 * selection. What lasts from frame to frame is `selected`; positions are read anew, so buttons may
 * move, appear or vanish in between. Select, Drop and Press work through UiSystem::Feed, which
 * routes at once, not through the queue.
 */
#include "menus/keyboard/menu_keyboard_navigation.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace {

// Where the selection's pointer rests when nothing is selected: over no button.
const engine::Vector2 kNowhere{-100000.0f, -100000.0f};

} // namespace

void MenuKeyboardNavigation::Describe(engine::TypeBuilder<MenuKeyboardNavigation>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("lowestCanvasOrder", &MenuKeyboardNavigation::lowestCanvasOrder);
    t.Private("selected", &MenuKeyboardNavigation::selected);
}

// Gives 1 for forward, -1 for back and 0 for neither. The forward keys are tested first, so they
// win when both kinds are pressed in one frame.
int MenuKeyboardNavigation::StepOf(const engine::InputSystem& input) {
    using engine::Key;
    if (input.KeyPressed(Key::ArrowDown) || input.KeyPressed(Key::ArrowRight) ||
        input.KeyPressed(Key::Tab)) {
        return 1;
    }
    if (input.KeyPressed(Key::ArrowUp) || input.KeyPressed(Key::ArrowLeft)) {
        return -1;
    }
    return 0;
}

void MenuKeyboardNavigation::OnFrame() {
    const engine::InputSystem& input = engine::InputSystem::Of(world());
    // With nothing selected only a step selects: most frames need no look at the screen.
    if (selected == nullptr && StepOf(input) == 0) {
        return;
    }
    const std::vector<Choice> buttons = VisibleButtons();
    // Stays at end() when nothing is selected or when the selected button is no longer among the
    // candidates.
    const auto current = std::find_if(buttons.begin(), buttons.end(),
                                      [this](const Choice& c) { return c.button == selected; });
    const bool mouseMoved =
        std::any_of(input.pointers().begin(), input.pointers().end(), [](const auto& pointer) {
            return pointer.id == engine::kMousePointer && pointer.delta != engine::Vector2{};
        });
    // A selected button goes missing when it is no longer drawn, stops accepting input or lies
    // below a higher canvas that has buttons. The return ends the frame's work, so a key pressed
    // in the same frame as the drop has no effect.
    if (selected != nullptr && (current == buttons.end() || mouseMoved)) {
        Drop();
        return;
    }
    if (buttons.empty()) {
        return;
    }

    const int step = StepOf(input);
    if (step != 0) {
        const auto count = static_cast<int>(buttons.size());
        // With no selection, a forward step starts at the first button and a backward one at the
        // last. Otherwise adding count keeps the remainder from going negative: of 4 buttons, back
        // from 0 gives (0 - 1 + 4) % 4 = 3, and forward from 3 gives (3 + 1 + 4) % 4 = 0.
        const int at = current == buttons.end()
                           ? (step > 0 ? 0 : count - 1)
                           : (static_cast<int>(current - buttons.begin()) + step + count) % count;
        Select(buttons[static_cast<std::size_t>(at)]);
    } else if (current != buttons.end() &&
               (input.KeyPressed(engine::Key::Return) || input.KeyPressed(engine::Key::Space))) {
        Press(*current);
    }
}

std::vector<MenuKeyboardNavigation::Choice> MenuKeyboardNavigation::VisibleButtons() const {
    std::vector<Choice> buttons;
    int topOrder = lowestCanvasOrder;
    for (const engine::UiDrawItem& item : engine::UiSystem::Of(world()).drawList()) {
        engine::SceneObject* object = item.object.Get();
        const engine::Button* button = object != nullptr ? object->Get<engine::Button>() : nullptr;
        // An object may own several draw items, so it is taken once, with the centre of the first
        // item that passes.
        if (button == nullptr || !button->acceptsInput || item.order < topOrder ||
            std::any_of(buttons.begin(), buttons.end(),
                        [object](const Choice& c) { return c.button == object; })) {
            continue;
        }
        // A button on a higher canvas throws out those gathered so far: with lowestCanvasOrder 0,
        // buttons of orders 0, 0 and 5 leave just the last. Items without a button never raise
        // topOrder, so a higher canvas with no buttons does not take the keys.
        if (item.order > topOrder) {
            topOrder = item.order;
            buttons.clear();
        }
        buttons.push_back({object, item.screenRect.center()});
    }
    // Screen y grows upwards: higher rows first.
    std::stable_sort(buttons.begin(), buttons.end(), [](const Choice& a, const Choice& b) {
        // Heights are compared exactly: buttons form one row when their centres have equal y, and
        // x then orders them.
        return a.centre.y != b.centre.y ? a.centre.y > b.centre.y : a.centre.x < b.centre.x;
    });
    return buttons;
}

void MenuKeyboardNavigation::Select(const Choice& choice) {
    selected = choice.button;
    engine::UiSystem::Of(world()).Feed(
        {kKeyboardPointer, engine::PointerStage::Move, choice.centre});
}

// Moving the pointer away matters as much as clearing `selected`: otherwise it would still rest on
// the old button.
void MenuKeyboardNavigation::Drop() {
    selected = nullptr;
    engine::UiSystem::Of(world()).Feed({kKeyboardPointer, engine::PointerStage::Move, kNowhere});
}

// Feeds a whole click at one spot within the frame. The selection stays, so the next Return or
// Space presses the same button again.
void MenuKeyboardNavigation::Press(const Choice& choice) {
    engine::UiSystem& ui = engine::UiSystem::Of(world());
    ui.Feed({kKeyboardPointer, engine::PointerStage::Down, choice.centre});
    ui.Feed({kKeyboardPointer, engine::PointerStage::Up, choice.centre});
}
