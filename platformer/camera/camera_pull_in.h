#pragma once

#include "common/math.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

// Where a camera wanted at `desired` may stand so that nothing solid lies between it and
// `pivot`: on the line between them, `margin` short of the first surface in the way. The
// object `ignored` (the player) and everything under it are looked through.
engine::Vector3 PullIn(engine::World& world, engine::Vector3 pivot, engine::Vector3 desired,
                       float margin, const engine::SceneObject* ignored);
