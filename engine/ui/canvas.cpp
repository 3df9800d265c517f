#include "engine/ui/canvas.h"

#include "engine/core/world.h"
#include "engine/ui/detail/ui_hooks.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("mode", &Canvas::mode);
    t.Field("order", &Canvas::order);
    t.State(&Canvas::DescribeState);
}

// A world without a screen-interface system keeps its canvases as plain data.
void Canvas::OnLive() {
    if (UiSystem* ui = world().GetSystem<UiSystem>()) {
        detail::UiHooks::Register(*ui, *this);
    }
}

void Canvas::OnRetire() {
    if (UiSystem* ui = world().GetSystem<UiSystem>()) {
        detail::UiHooks::Unregister(*ui, *this);
    }
}

} // namespace engine
