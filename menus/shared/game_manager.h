#pragma once

#include "engine/core/ref.h"
#include "engine/core/world.h"

// The menu state lives on the one scene object tagged "GameManager".
inline constexpr const char* kGameManagerTag = "GameManager";

// That object's component of type T, or an empty handle when there is no such object or
// component; using the empty handle is the error that names what is missing.
template <class T> engine::Ref<T> FindOnGameManager(const engine::World& world) {
    engine::SceneObject* manager = world.FindByTag(kGameManagerTag);
    return manager != nullptr ? engine::Ref<T>(manager->Get<T>()) : engine::Ref<T>();
}
