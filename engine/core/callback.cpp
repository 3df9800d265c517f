/*
 * Turns a callback into its name through a table indexed by the enum's value, so the names must
 * follow the enum's order.
 */
#include "engine/core/callback.h"

namespace engine {

const char* CallbackName(Callback callback) {
    static const char* const names[] = {
        "OnCreate",         "OnActivate",     "OnBegin",       "OnPhysicsStep",  "OnFrame",
        "OnAfterAnimation", "OnDeactivate",   "OnRemove",      "OnOverlapEnter", "OnOverlapStay",
        "OnOverlapLeave",   "OnContactEnter", "OnContactStay", "OnContactLeave", "OnControllerHit",
        "OnPointerEnter",   "OnPointerLeave", "OnPointerDown", "OnPointerUp",    "OnPointerClick",
        "OnPointerDrag",    "OnImmediateUi",  "OnStateLeave",  "OnGizmos"};
    // Catches a missing or extra name, but not two swapped ones. Count itself has no entry.
    static_assert(sizeof names / sizeof names[0] == static_cast<unsigned>(Callback::Count));
    return names[static_cast<unsigned>(callback)];
}

} // namespace engine
