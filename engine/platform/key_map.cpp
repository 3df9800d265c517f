/*
 * Maps SDL's key positions and mouse buttons to the engine's own values. Keys that SDL numbers in
 * a run are converted by their offset, the others by a switch. Whatever is not listed gives
 * Key::None or -1, which InputBridge tests for before it queues anything.
 */
#include "engine/platform/key_map.h"

#include <SDL_mouse.h>

namespace engine {

Key KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // Key must list A to Z in this order without gaps: SDL_SCANCODE_C is 2 past SDL_SCANCODE_A
        // and gives Key::A + 2.
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL orders the digit row 1 … 9, 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        // Digit1 to Digit9 must follow one another in Key. The switch handles 0, so Digit0 may
        // stand anywhere.
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        // F1 to F12 must be consecutive in Key as well: F10 is F1 + 9.
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_UP:
        return Key::ArrowUp;
    case SDL_SCANCODE_DOWN:
        return Key::ArrowDown;
    case SDL_SCANCODE_LEFT:
        return Key::ArrowLeft;
    case SDL_SCANCODE_RIGHT:
        return Key::ArrowRight;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_RETURN:
        return Key::Return;
    case SDL_SCANCODE_KP_ENTER:
        // Both Enter keys share one engine key, so letting go of either queues a release of Return
        // even while the other is held.
        return Key::Return;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_INSERT:
        return Key::Insert;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_PAGEUP:
        return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::PageDown;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_COMMA:
        return Key::Comma;
    case SDL_SCANCODE_PERIOD:
        return Key::Period;
    case SDL_SCANCODE_SLASH:
        return Key::Slash;
    default:
        return Key::None;
    }
}

int MouseButtonFromSdl(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    // SDL numbers middle 2 and right 3, so simply subtracting 1 would swap these two.
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace engine
