#include "engine/core/callback.h"

namespace engine {

const char* CallbackName(Callback callback) {
    static const char* const names[] = {
        "Awake",           "OnEnable",        "Start",           "FixedUpdate",
        "Update",          "LateUpdate",      "OnDisable",       "OnDestroy",
        "OnTriggerEnter",  "OnTriggerStay",   "OnTriggerExit",   "OnCollisionEnter",
        "OnCollisionStay", "OnCollisionExit", "OnControllerHit", "OnPointerEnter",
        "OnPointerExit",   "OnPointerDown",   "OnPointerUp",     "OnPointerClick",
        "OnPointerDrag",   "OnGui",           "OnStateExit",     "OnDrawGizmos"};
    static_assert(sizeof names / sizeof names[0] == static_cast<unsigned>(Callback::Count));
    return names[static_cast<unsigned>(callback)];
}

} // namespace engine
