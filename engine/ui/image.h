#pragma once

#include "engine/core/field_traits.h"
#include "engine/render/render_assets.h"
#include "engine/ui/graphic.h"

#include <array>

namespace engine {

// Simple stretches the sprite over the rectangle; Sliced keeps its borders; Tiled repeats it;
// Filled shows the share fillAmount of it, from the left.
enum class ImageType { Simple, Sliced, Tiled, Filled };

template <> struct EnumNames<ImageType> {
    static constexpr std::array entries{
        EnumEntry<ImageType>{ImageType::Simple, "Simple"},
        EnumEntry<ImageType>{ImageType::Sliced, "Sliced"},
        EnumEntry<ImageType>{ImageType::Tiled, "Tiled"},
        EnumEntry<ImageType>{ImageType::Filled, "Filled"},
    };
};

// A sprite (or a plain coloured rectangle without one) filling its rectangle.
class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& t);

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f; // 0..1, used by Filled
};

} // namespace engine
