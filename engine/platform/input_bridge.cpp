/*
 * Translates SDL events into keys, mouse moves, buttons and touches queued on an InputSystem.
 * Positions are converted to drawn pixels with y pointing up on the way. A finger keeps one
 * pointer id from its first event until its lift, when the id becomes free again.
 */
#include "engine/platform/input_bridge.h"

#include "engine/input/input_system.h"
#include "engine/platform/key_map.h"

#include <set>

namespace engine {

Vector2 ScreenPointOf(float windowX, float windowY, const ScreenGeometry& geometry) {
    // The window sizes are divisors here and must not be 0.
    const float scaleX =
        static_cast<float>(geometry.pixelWidth) / static_cast<float>(geometry.windowWidth);
    const float scaleY =
        static_cast<float>(geometry.pixelHeight) / static_cast<float>(geometry.windowHeight);
    // An 800x600 window drawn at 1600x1200 has a scale of 2, so window point (100, 50) becomes
    // (200, 1200 - 100), that is (200, 1100).
    return {windowX * scaleX, static_cast<float>(geometry.pixelHeight) - windowY * scaleY};
}

int InputBridge::PointerOf(SDL_FingerID finger) {
    const auto found = fingers_.find(finger);
    if (found != fingers_.end()) {
        return found->second;
    }
    std::set<int> used;
    for (const auto& [other, id] : fingers_) {
        used.insert(id);
    }
    // With ids 1 and 3 taken, a new finger gets 2. Starting past kMousePointer keeps fingers off
    // the mouse's id.
    int id = kMousePointer + 1;
    while (used.count(id) != 0) {
        ++id;
    }
    fingers_[finger] = id;
    return id;
}

void InputBridge::Handle(const SDL_Event& event, InputSystem& input,
                         const ScreenGeometry& geometry) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const Key key = KeyFromScancode(event.key.keysym.scancode);
        // A held key sends repeated down events; only the first press is queued.
        if (key != Key::None && event.key.repeat == 0) {
            input.QueueKey(key, event.type == SDL_KEYDOWN);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        // SDL can also report touches as mouse events under this id. They are dropped, as the
        // finger events below queue the same touch.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            input.QueueMousePosition(ScreenPointOf(static_cast<float>(event.motion.x),
                                                   static_cast<float>(event.motion.y), geometry));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = MouseButtonFromSdl(event.button.button);
        if (button >= 0 && event.button.which != SDL_TOUCH_MOUSEID) {
            // The position is queued before the button, so the press belongs to the place it
            // happened even if no motion event led there.
            input.QueueMousePosition(ScreenPointOf(static_cast<float>(event.button.x),
                                                   static_cast<float>(event.button.y), geometry));
            input.QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are shares of the window, top-left origin.
        const Vector2 position{event.tfinger.x * static_cast<float>(geometry.pixelWidth),
                               (1.0f - event.tfinger.y) * static_cast<float>(geometry.pixelHeight)};
        const int id = PointerOf(event.tfinger.fingerId);
        const TouchStage stage = event.type == SDL_FINGERDOWN     ? TouchStage::Down
                                 : event.type == SDL_FINGERMOTION ? TouchStage::Move
                                                                  : TouchStage::Up;
        input.QueueTouch(id, stage, position);
        // The id is given up only after the lift is queued under it; the next new finger may then
        // take it.
        if (stage == TouchStage::Up) {
            Release(event.tfinger.fingerId);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace engine
