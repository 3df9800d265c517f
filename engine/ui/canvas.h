#pragma once

#include "engine/core/component.h"
#include "engine/core/field_traits.h"

#include <array>

namespace engine {

// How a canvas reaches the screen. Overlay canvases are drawn over everything, in screen
// pixels; a camera canvas is laid out the same way; world-space canvases are not drawn here.
enum class CanvasMode { ScreenOverlay, ScreenCamera, InWorld };

template <> struct EnumNames<CanvasMode> {
    static constexpr std::array entries{
        EnumEntry<CanvasMode>{CanvasMode::ScreenOverlay, "ScreenOverlay"},
        EnumEntry<CanvasMode>{CanvasMode::ScreenCamera, "ScreenCamera"},
        EnumEntry<CanvasMode>{CanvasMode::InWorld, "InWorld"},
    };
};

// The root of a screen interface. A canvas that is not inside another rectangle covers the
// screen; its graphics are drawn and hit by pointers while it is enabled. Canvases with a
// higher order are drawn above (and hit before) the others.
class Canvas : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Canvas>& t);
    static nlohmann::json DescribeState(const Canvas& canvas, FieldWriter& writer);

    CanvasMode mode = CanvasMode::ScreenOverlay;
    int order = 0;

private:
    void OnLive() override;
    void OnRetire() override;
};

} // namespace engine
