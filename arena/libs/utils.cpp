/*
 * Copies a template within the template's own world and sets the active state last, so the
 * caller's choice replaces the one copied.
 */
#include "arena/libs/utils.h"

#include "engine/core/world.h"

engine::SceneObject& Utils::CreateInstance(const engine::Ref<engine::SceneObject>& original,
                                           const engine::Ref<engine::SceneObject>& parent,
                                           bool isActive) {
    engine::SceneObject& copy = original->world().Instantiate(*original, &parent->transform());
    copy.SetActive(isActive);
    return copy;
}
