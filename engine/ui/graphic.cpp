#include "engine/ui/graphic.h"

#include "engine/core/type_of.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("color", &Graphic::color);
    t.Field("takesPointer", &Graphic::takesPointer);
}

} // namespace engine
