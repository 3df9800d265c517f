#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace engine::physics_detail {

// Calls `call` for every behaviour of the object that overrides the callback, enabled or not.
// Stops if the object is destroyed by one of the calls.
template <class F> void ForEachReceiver(SceneObject& object, Callback callback, F&& call) {
    if (!object.Receives(callback)) {
        return;
    }
    const Ref<SceneObject> alive(object);
    for (std::size_t i = 0; alive.Get() != nullptr && i < object.behaviours().size(); ++i) {
        Behaviour& behaviour = *object.behaviours()[i];
        if (behaviour.type().Overrides(callback)) {
            call(behaviour);
        }
    }
}

} // namespace engine::physics_detail
