#pragma once

#include "engine/core/component.h"
#include "engine/core/field_traits.h"

#include <array>

namespace engine {

// How a canvas reaches the screen. Overlay canvases are drawn over everything, in screen
// pixels; a camera canvas is laid out the same way; world-space canvases are not drawn here.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

template <> struct EnumNames<RenderMode> {
    static constexpr std::array entries{
        EnumEntry<RenderMode>{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        EnumEntry<RenderMode>{RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
        EnumEntry<RenderMode>{RenderMode::WorldSpace, "WorldSpace"},
    };
};

// The root of a screen interface. A canvas that is not inside another rectangle covers the
// screen; its graphics are drawn and hit by pointers while it is enabled. Canvases with a
// higher sorting order are drawn above (and hit before) the others.
class Canvas : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Canvas>& t);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    void OnLive() override;
    void OnRetire() override;
};

} // namespace engine
