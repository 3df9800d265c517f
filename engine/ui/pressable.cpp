#include "engine/ui/pressable.h"

#include "engine/core/scene_object.h"

namespace engine {

void PressColors::Describe(RecordBuilder<PressColors>& r) {
    r.Field("normalColor", &PressColors::normalColor);
    r.Field("highlightedColor", &PressColors::highlightedColor);
    r.Field("pressedColor", &PressColors::pressedColor);
    r.Field("disabledColor", &PressColors::disabledColor);
}

void Pressable::Describe(TypeBuilder<Pressable>& t) {
    t.Extends<Behaviour>();
    t.Field("interactable", &Pressable::interactable);
    t.Field("transition", &Pressable::transition);
    t.Field("colors", &Pressable::colors);
    t.Field("targetGraphic", &Pressable::targetGraphic);
}

void Pressable::OnPointerEnter(const PointerEvent&) {
    ++hovering_;
    ApplyTint();
}

void Pressable::OnPointerLeave(const PointerEvent&) {
    hovering_ = hovering_ > 0 ? hovering_ - 1 : 0;
    ApplyTint();
}

void Pressable::OnPointerDown(const PointerEvent&) {
    ++pressing_;
    ApplyTint();
}

void Pressable::OnPointerUp(const PointerEvent&) {
    pressing_ = pressing_ > 0 ? pressing_ - 1 : 0;
    ApplyTint();
}

// Pointers that leave while it is off are never reported to it, so it forgets them.
void Pressable::OnDeactivate() {
    hovering_ = 0;
    pressing_ = 0;
    ApplyTint();
}

Graphic* Pressable::Target() const {
    Graphic* target = targetGraphic.Get();
    return target != nullptr ? target : object().Get<Graphic>();
}

void Pressable::ApplyTint() {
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
