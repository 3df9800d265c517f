/*
 * Describes the effect's colour and offset as fields of a component that can be switched.
 */
#include "engine/ui/outline.h"

#include "engine/core/type_of.h"

namespace engine {

void Outline::Describe(TypeBuilder<Outline>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("color", &Outline::color);
    t.Field("offset", &Outline::offset);
}

} // namespace engine
