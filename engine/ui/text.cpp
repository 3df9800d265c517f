/*
 * Names the settings of Text for its type description, on top of those of Graphic; UiSystem::Emit
 * copies the same values into draw items.
 */
#include "engine/ui/text.h"

#include "engine/core/type_of.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Extends<Graphic>();
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("widthOverflow", &Text::widthOverflow);
    t.Field("heightOverflow", &Text::heightOverflow);
    t.Field("lineSpacing", &Text::lineSpacing);
}

} // namespace engine
