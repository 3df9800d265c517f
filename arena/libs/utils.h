#pragma once

#include "engine/core/scene_object.h"

// The one way arena code creates objects at run time.
class Utils {
public:
    // A copy of the template under the parent, keeping the template's local placement,
    // then switched active or inactive.
    static engine::SceneObject& CreateInstance(const engine::Ref<engine::SceneObject>& original,
                                               const engine::Ref<engine::SceneObject>& parent,
                                               bool isActive);
};
