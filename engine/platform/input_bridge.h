#pragma once

#include "common/vector2.h"

#include <SDL_events.h>

#include <map>

namespace engine {

class InputSystem;

// Sizes of the window in its own coordinates (SDL's, top-left origin) and in drawn pixels.
struct ScreenGeometry {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

// A window point (origin top left) as a screen pixel position (origin bottom left).
Vector2 ScreenPointOf(float windowX, float windowY, const ScreenGeometry& geometry);

// Turns SDL's keyboard, mouse and finger events into the input system's queued events: the
// mouse is pointer 0, each finger gets the smallest free pointer id from 1 on.
class InputBridge {
public:
    void Handle(const SDL_Event& event, InputSystem& input, const ScreenGeometry& geometry);

    // The pointer of a finger; a new finger takes the smallest free id.
    int PointerOf(SDL_FingerID finger);
    void Release(SDL_FingerID finger) { fingers_.erase(finger); }

private:
    std::map<SDL_FingerID, int> fingers_;
};

} // namespace engine
