/*
 * Collects the items of an immediate-mode pass and answers button clicks as they are added.
 * BeginPass comes first, since it drops the old items and sets the pointers that later calls test.
 */
#include "engine/ui/gui.h"

namespace engine {

void Gui::BeginPass(std::vector<GuiPointer> pointers) {
    items_.clear();
    pointers_.clear();
    for (const GuiPointer& pointer : pointers) {
        pointers_.push_back({pointer, false});
    }
}

// The returned reference holds only until the next Add, which may move the items.
GuiItem& Gui::Add(GuiItemKind kind, const Rect& rect, const std::string& text) {
    GuiItem& item = items_.emplace_back();
    item.kind = kind;
    item.rect = rect;
    item.text = text;
    for (const Pointer& pointer : pointers_) {
        const bool pressedInside = rect.Contains(pointer.state.pressPosition);
        item.hovered =
            item.hovered || (pointer.state.isMouse && rect.Contains(pointer.state.position));
        // Goes by the press position alone, so the item stays held when the pointer slides off it.
        item.held = item.held || (pointer.state.held && pressedInside);
    }
    return item;
}

bool Gui::Button(const Rect& rect, const std::string& label) {
    Add(GuiItemKind::Button, rect, label);
    for (Pointer& pointer : pointers_) {
        if (!pointer.used && pointer.state.released && rect.Contains(pointer.state.position) &&
            rect.Contains(pointer.state.pressPosition)) {
            // Where buttons overlap, the one called first takes the click.
            pointer.used = true;
            return true;
        }
    }
    return false;
}

void Gui::Label(const Rect& rect, const std::string& text) {
    Add(GuiItemKind::Label, rect, text);
}

void Gui::Box(const Rect& rect, const std::string& text) {
    Add(GuiItemKind::Box, rect, text);
}

} // namespace engine
