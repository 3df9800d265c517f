/*
 * Describes the group as a component with alpha as its field.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/type_of.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Extends<Component>();
    t.Field("alpha", &CanvasGroup::alpha);
}

} // namespace engine
