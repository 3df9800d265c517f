#pragma once

#include <cstdint>

namespace engine {

// Every callback the engine makes on a behaviour. A type's description records which of
// them it overrides, and the engine calls only those.
enum class Callback : std::uint8_t {
    Awake,
    OnEnable,
    Start,
    FixedUpdate,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy,
    OnTriggerEnter,
    OnTriggerStay,
    OnTriggerExit,
    OnCollisionEnter,
    OnCollisionStay,
    OnCollisionExit,
    OnControllerHit,
    OnPointerEnter,
    OnPointerExit,
    OnPointerDown,
    OnPointerUp,
    OnPointerClick,
    OnPointerDrag,
    OnGui,
    OnStateExit,
    OnDrawGizmos,
    Count
};

const char* CallbackName(Callback callback);

constexpr std::uint32_t CallbackBit(Callback callback) {
    return std::uint32_t{1} << static_cast<unsigned>(callback);
}

} // namespace engine
