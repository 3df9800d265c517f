/*
 * Adds the sprite, its draw type and the fill share to the fields Graphic describes.
 */
#include "engine/ui/image.h"

#include "engine/core/type_of.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Extends<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillAmount", &Image::fillAmount);
}

} // namespace engine
