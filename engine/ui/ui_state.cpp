/*
 * Reports where rectangles and canvases are on the screen, as JSON. Both DescribeState functions
 * go through ScreenRectangle, which computes the box when asked instead of reading the lists
 * UiSystem keeps.
 */
#include "engine/core/state_value.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_frame.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Where the rectangle lands on the screen: pixels, origin bottom left, as the layout places it.
nlohmann::json ScreenRectangle(const UiRect& rectangle, FieldWriter& writer) {
    // A turned rectangle gives the upright box around it: 100 by 100 turned 45 degrees about z
    // reports about 141 by 141.
    const Rect screen = ScreenFrame::Of(rectangle.worldMatrix()).BoundsOf(rectangle.rect());
    return {{"x", StateValue(screen.x, writer)},
            {"y", StateValue(screen.y, writer)},
            {"width", StateValue(screen.width, writer)},
            {"height", StateValue(screen.height, writer)}};
}

} // namespace

nlohmann::json UiRect::DescribeState(const UiRect& rectangle, FieldWriter& writer) {
    return {{"screenRect", ScreenRectangle(rectangle, writer)}};
}

nlohmann::json Canvas::DescribeState(const Canvas& canvas, FieldWriter& writer) {
    // A canvas may sit on a plain transform; its screenRect is then null.
    const auto* rectangle = dynamic_cast<const UiRect*>(&canvas.transform());
    return {{"screenRect",
             rectangle != nullptr ? ScreenRectangle(*rectangle, writer) : nlohmann::json(nullptr)}};
}

} // namespace engine
