/*
 * Picks the nearest candidate that is within range and inside the camera's view, or null if there
 * is none. Distance is measured from `from`, not from the camera, and walls in between are not
 * considered.
 */
#include "platformer/camera/lock_on.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

engine::SceneObject* ChooseLockTarget(const engine::Camera& camera, engine::Vector3 from,
                                      float range,
                                      const std::vector<engine::SceneObject*>& candidates) {
    engine::SceneObject* nearest = nullptr;
    float nearestDistance = range;
    for (engine::SceneObject* candidate : candidates) {
        const engine::Vector3 at = candidate->transform().position();
        const engine::Vector3 view = camera.WorldToViewport(at);
        // The view spans 0 to 1 on both axes; the depth test rejects points behind the camera.
        const bool seen =
            view.z > 0.0f && view.x >= 0.0f && view.x <= 1.0f && view.y >= 0.0f && view.y <= 1.0f;
        const float distance = engine::Distance(from, at);
        // A candidate exactly at the range still counts, and of two equally near ones the later
        // wins.
        if (seen && distance <= nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}
