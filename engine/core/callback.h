#pragma once

#include <cstdint>

namespace engine {

// Every callback the engine makes on a behaviour. A type's description records which of
// them it overrides, and the engine calls only those.
enum class Callback : std::uint8_t {
    OnCreate,
    OnActivate,
    OnBegin,
    OnPhysicsStep,
    OnFrame,
    OnAfterAnimation,
    OnDeactivate,
    OnRemove,
    OnOverlapEnter,
    OnOverlapStay,
    OnOverlapLeave,
    OnContactEnter,
    OnContactStay,
    OnContactLeave,
    OnControllerHit,
    OnPointerEnter,
    OnPointerLeave,
    OnPointerDown,
    OnPointerUp,
    OnPointerClick,
    OnPointerDrag,
    OnImmediateUi,
    OnStateLeave,
    OnGizmos,
    Count
};

const char* CallbackName(Callback callback);

constexpr std::uint32_t CallbackBit(Callback callback) {
    return std::uint32_t{1} << static_cast<unsigned>(callback);
}

} // namespace engine
