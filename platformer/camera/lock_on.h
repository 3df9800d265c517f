#pragma once

#include "common/math.h"

#include <vector>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine

// The candidate nearest to `from` within `range` whose position the camera sees (inside
// the view, in front of it), or null.
engine::SceneObject* ChooseLockTarget(const engine::Camera& camera, engine::Vector3 from,
                                      float range,
                                      const std::vector<engine::SceneObject*>& candidates);
