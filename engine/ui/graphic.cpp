#include "engine/ui/graphic.h"

#include "engine/core/transform.h"
#include "engine/core/type_of.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("color", &Graphic::color);
    t.Property("takesPointer", &Graphic::takesPointer, &Graphic::SetTakesPointer);
}

// What pointers hit is kept while no screen object changes, so this one counts.
void Graphic::SetTakesPointer(bool takes) {
    if (takes != takesPointer_) {
        takesPointer_ = takes;
        transform().NoteScreenChange();
    }
}

} // namespace engine
