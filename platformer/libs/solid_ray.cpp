#include "platformer/libs/solid_ray.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

bool CastSolidRay(engine::World& world, const engine::Ray& ray, float maxDistance,
                  const engine::SceneObject* ignored, engine::RayHit& hit) {
    const engine::PhysicsSystem& physics = engine::PhysicsSystem::Of(world);
    for (const engine::RayHit& candidate : physics.CastRayAll(ray, maxDistance)) {
        const engine::Collider& collider = *candidate.collider;
        const bool inside =
            ignored != nullptr && (&collider.object() == ignored ||
                                   collider.transform().IsDescendantOf(ignored->transform()));
        if (!collider.trigger && !inside) {
            hit = candidate;
            return true;
        }
    }
    return false;
}
