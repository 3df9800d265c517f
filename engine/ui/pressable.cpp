#include "engine/ui/pressable.h"

#include "engine/core/scene_object.h"

namespace engine {

void PressColors::Describe(RecordBuilder<PressColors>& r) {
    r.Field("idleColor", &PressColors::idleColor);
    r.Field("hoverColor", &PressColors::hoverColor);
    r.Field("pressColor", &PressColors::pressColor);
    r.Field("disabledColor", &PressColors::disabledColor);
}

void Pressable::Describe(TypeBuilder<Pressable>& t) {
    t.Extends<Behaviour>();
    t.Field("acceptsInput", &Pressable::acceptsInput);
    t.Field("feedback", &Pressable::feedback);
    t.Field("colors", &Pressable::colors);
    t.Field("tintTarget", &Pressable::tintTarget);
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

// Every pressable asks once a frame, so the graphic found on its own object is remembered.
// Components are only ever appended, so it stays the first one until it is destroyed.
Graphic* Pressable::Target() const {
    if (Graphic* target = tintTarget.Get()) {
        return target;
    }
    Graphic* own = ownGraphic_.Get();
    if (own == nullptr) {
        own = static_cast<Graphic*>(object().Get(TypeInfoOf<Graphic>()));
        ownGraphic_ = own;
    }
    return own;
}

void Pressable::ApplyTint() {
    if (feedback != PressFeedback::Tint) {
        return;
    }
    Graphic* target = Target();
    if (target == nullptr) {
        return;
    }
    if (!acceptsInput) {
        target->SetTint(colors.disabledColor);
    } else if (pressed()) {
        target->SetTint(colors.pressColor);
    } else if (hovered()) {
        target->SetTint(colors.hoverColor);
    } else {
        target->SetTint(colors.idleColor);
    }
}

} // namespace engine
