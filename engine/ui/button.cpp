/*
 * Describes the click list as a field and raises it on a click while acceptsInput is set.
 */
#include "engine/ui/button.h"

#include "engine/core/world.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Extends<Pressable>();
    t.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (acceptsInput) {
        onClick.Raise(world());
    }
}

} // namespace engine
