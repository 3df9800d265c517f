// engine-only: how canvases join and leave the screen-interface system.
#pragma once

#include "engine/ui/ui_system.h"

namespace engine::detail {

class UiHooks {
public:
    static void Register(UiSystem& ui, Canvas& canvas) { ui.Register(canvas); }
    static void Unregister(UiSystem& ui, Canvas& canvas) { ui.Unregister(canvas); }
};

} // namespace engine::detail
