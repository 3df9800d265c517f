/*
 * Moves a wanted camera position towards its pivot when a solid surface is in the way.
 */
#include "platformer/camera/camera_pull_in.h"

#include "platformer/libs/solid_ray.h"

#include <algorithm>

engine::Vector3 PullIn(engine::World& world, engine::Vector3 pivot, engine::Vector3 desired,
                       float margin, const engine::SceneObject* ignored) {
    const engine::Vector3 offset = desired - pivot;
    const float distance = engine::Magnitude(offset);
    // A zero distance gives no direction and would divide by zero below.
    if (distance <= 0.0f) {
        return desired;
    }
    engine::RayHit hit;
    if (!CastSolidRay(world, {pivot, offset}, distance + margin, ignored, hit)) {
        return desired;
    }
    // With a distance of 10 and a margin of 0.5, a hit at 6 keeps 5.5, a hit at 10.2 keeps 9.7,
    // and a hit at 0.3 stops at the pivot.
    const float kept = std::clamp(hit.distance - margin, 0.0f, distance);
    return pivot + offset / distance * kept;
}
