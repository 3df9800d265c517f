#pragma once

#include "common/vector2.h"
#include "engine/ui/rect.h"

#include <string>
#include <vector>

namespace engine {

enum class GuiItemKind { Box, Label, Button };

// One thing the immediate-mode pass asked to draw this frame. Rectangles are measured from
// the top left of the screen, y down, in pixels.
struct GuiItem {
    GuiItemKind kind = GuiItemKind::Box;
    Rect rect;
    std::string text;
    bool hovered = false; // the mouse is over it
    bool held = false;    // a pointer that went down on it is still down
};

// A pointer as the immediate-mode pass sees it, measured from the top left.
struct GuiPointer {
    Vector2 position;
    Vector2 pressPosition;
    bool held = false;
    bool released = false; // went up this frame
    bool isMouse = false;
};

// The immediate-mode pass: behaviours call it from OnImmediateUi. A button reports the click that
// began and ended inside it; each release clicks one button at most.
class Gui {
public:
    bool Button(const Rect& rect, const std::string& label);
    void Label(const Rect& rect, const std::string& text);
    void Box(const Rect& rect, const std::string& text = {});

    const std::vector<GuiItem>& items() const { return items_; }

    // The screen-interface system starts each pass with this frame's pointers.
    void BeginPass(std::vector<GuiPointer> pointers);

private:
    struct Pointer {
        GuiPointer state;
        bool used = false;
    };
    GuiItem& Add(GuiItemKind kind, const Rect& rect, const std::string& text);

    std::vector<GuiItem> items_;
    std::vector<Pointer> pointers_;
};

} // namespace engine
