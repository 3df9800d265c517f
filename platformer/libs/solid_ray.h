#pragma once

#include "common/ray.h"
#include "engine/physics/contacts.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

// The nearest solid surface along a ray, passing through trigger volumes and through the
// object `ignored` and everything under it. False when nothing solid lies within reach.
bool CastSolidRay(engine::World& world, const engine::Ray& ray, float maxDistance,
                  const engine::SceneObject* ignored, engine::RayHit& hit);
