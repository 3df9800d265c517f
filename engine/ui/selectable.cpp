/*
 * Turns pointer events into the tint of a graphic. The enter, exit, down and up handlers keep two
 * counts, of pointers over the object and of pointers pressing it, and each then calls ApplyTint,
 * which picks one colour from the block and sets it on the graphic found by Target.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"

namespace engine {

void ColorBlock::Describe(RecordBuilder<ColorBlock>& r) {
    r.Field("normalColor", &ColorBlock::normalColor);
    r.Field("highlightedColor", &ColorBlock::highlightedColor);
    r.Field("pressedColor", &ColorBlock::pressedColor);
    r.Field("disabledColor", &ColorBlock::disabledColor);
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Extends<Behaviour>();
    t.Field("interactable", &Selectable::interactable);
    t.Field("transition", &Selectable::transition);
    t.Field("colors", &Selectable::colors);
    t.Field("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    ++hovering_;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    // Stops at zero, so an exit that arrives after OnDisable has cleared the counts cannot make
    // them negative and swallow the next enter.
    hovering_ = hovering_ > 0 ? hovering_ - 1 : 0;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pressing_;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressing_ = pressing_ > 0 ? pressing_ - 1 : 0;
    ApplyTint();
}

// Pointers that leave while it is off are never reported to it, so it forgets them.
void Selectable::OnDisable() {
    hovering_ = 0;
    pressing_ = 0;
    ApplyTint();
}

// The assigned graphic wins over one on the same object; the result is null when there is neither.
Graphic* Selectable::Target() const {
    Graphic* target = targetGraphic.Get();
    return target != nullptr ? target : object().GetComponent<Graphic>();
}

// The first state that holds decides: not interactable, then pressed, then highlighted.
void Selectable::ApplyTint() {
    Graphic* target = Target();
    if (target == nullptr || transition != Transition::ColorTint) {
        return;
    }
    if (!interactable) {
        target->SetTint(colors.disabledColor);
    } else if (isPressed()) {
        target->SetTint(colors.pressedColor);
    } else if (isHighlighted()) {
        target->SetTint(colors.highlightedColor);
    } else {
        target->SetTint(colors.normalColor);
    }
}

} // namespace engine
