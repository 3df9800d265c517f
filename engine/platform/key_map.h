#pragma once

#include "engine/input/key.h"

#include <SDL_scancode.h>

namespace engine {

// The engine key at a physical key position; Key::None for keys the engine does not name.
Key KeyFromScancode(SDL_Scancode scancode);

// The engine mouse button of an SDL button (left 0, right 1, middle 2), or -1.
int MouseButtonFromSdl(int button);

} // namespace engine
