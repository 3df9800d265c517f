/*
 * Casts a ray in two stages: a single nearest hit first, then the full list of hits only if that
 * one has to be passed through.
 */
#include "platformer/libs/solid_ray.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace {

// With nothing to ignore, any collider that isn't a trigger counts.
bool Solid(const engine::RayHit& hit, const engine::SceneObject* ignored) {
    const engine::Collider& collider = *hit.collider;
    return !collider.trigger() &&
           (ignored == nullptr || !collider.transform().IsDescendantOf(ignored->transform()));
}

} // namespace

bool CastSolidRay(engine::World& world, const engine::Ray& ray, float maxDistance,
                  const engine::SceneObject* ignored, engine::RayHit& hit) {
    const engine::PhysicsSystem& physics = engine::PhysicsSystem::Of(world);
    // The nearest hit mostly answers; only a trigger or the ignored object in front needs all.
    engine::RayHit nearest;
    if (!physics.CastRay(ray, nearest, maxDistance)) {
        return false;
    }
    if (Solid(nearest, ignored)) {
        hit = nearest;
        return true;
    }
    // Takes the first solid entry, so the result is the nearest only if the hits come ordered by
    // distance. On failure the caller's `hit` is left unchanged.
    for (const engine::RayHit& candidate : physics.CastRayAll(ray, maxDistance)) {
        if (Solid(candidate, ignored)) {
            hit = candidate;
            return true;
        }
    }
    return false;
}
