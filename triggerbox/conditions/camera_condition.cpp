/*
 * Decides whether an object is in or out of a camera's view. OnAwake caches the collider or
 * renderer that the chosen parameter needs, and ExecuteAction reads those caches, so it must run
 * after OnAwake. ExecuteAction tests the distance first, then LookingAt or LookingAway; LookingAt
 * runs the view test before any ray, while LookingAway casts no rays at all. The box checks serve
 * both directions by reading cameraConditionType themselves. Rays share the canRaycast flag, which
 * WaitForSecs clears for a while after a blocked ray at the two lowest ray intensities.
 */
#include "triggerbox/conditions/camera_condition.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace Quillon::Component {

namespace {

using Part = CameraCondition::CameraConditionComponentParameters;
using Intensity = CameraCondition::RaycastIntensity;

bool UsesBox(Part part) {
    return part == Part::FullBoxCollider || part == Part::MinimumBoxCollider;
}

// Cameras of the object's own scene, which need not be running (validation reads files).
int CamerasInScene(const engine::SceneObject& object) {
    int count = 0;
    for (engine::SceneObject* root : object.scene().roots()) {
        for (const engine::SceneObject* each : root->Subtree()) {
            // An object adds at most one to the count, since Get hands back a single component or
            // null.
            count += each->Get<engine::Camera>() != nullptr ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// Builds each corner as the centre plus or minus the extents, so extents are half sizes. Centre
// (0, 1, 0) with extents (1, 1, 2) gives (-1, 0, -2) first and (1, 2, 2) second, the two opposite
// extremes, and then the six mixed corners.
std::array<engine::Vector3, 8> CornersOf(const engine::Bounds& bounds) {
    const engine::Vector3 c = bounds.center;
    const engine::Vector3 e = bounds.extents;
    return {engine::Vector3{c.x - e.x, c.y - e.y, c.z - e.z},
            engine::Vector3{c.x + e.x, c.y + e.y, c.z + e.z},
            engine::Vector3{c.x - e.x, c.y - e.y, c.z + e.z},
            engine::Vector3{c.x - e.x, c.y + e.y, c.z - e.z},
            engine::Vector3{c.x + e.x, c.y - e.y, c.z - e.z},
            engine::Vector3{c.x - e.x, c.y + e.y, c.z + e.z},
            engine::Vector3{c.x + e.x, c.y - e.y, c.z + e.z},
            engine::Vector3{c.x + e.x, c.y + e.y, c.z - e.z}};
}

void CameraCondition::Describe(engine::TypeBuilder<CameraCondition>& t) {
    t.Extends<ConditionComponent>();
    t.Field("cam", &CameraCondition::cam);
    t.Field("cameraConditionType", &CameraCondition::cameraConditionType);
    t.Field("conditionObject", &CameraCondition::conditionObject);
    t.Field("componentParameter", &CameraCondition::componentParameter);
    t.Field("raycastIntensity", &CameraCondition::raycastIntensity);
    t.Field("minDistance", &CameraCondition::minDistance);
    t.Private("viewConditionScreenPoint", &CameraCondition::viewConditionScreenPoint);
    t.Private("viewConditionObjectCollider", &CameraCondition::viewConditionObjectCollider);
    t.Private("viewConditionObjectMeshRenderer", &CameraCondition::viewConditionObjectMeshRenderer);
    t.Private("canRaycast", &CameraCondition::canRaycast);
}

// Looks the components up once. If conditionObject or componentParameter changes afterwards, the
// cached references stay as they were, and a box or mesh condition whose cache is empty is never
// met in either direction.
void CameraCondition::OnAwake() {
    if (conditionObject) {
        if (UsesBox(componentParameter)) {
            viewConditionObjectCollider = conditionObject->Get<engine::BoxCollider>();
        } else if (componentParameter == Part::MeshRenderer) {
            viewConditionObjectMeshRenderer = conditionObject->Get<engine::MeshRenderer>();
        }
    }
    // The main camera is a fallback taken at this moment; a camera that becomes the main one later
    // is not picked up.
    if (!cam) {
        cam = engine::Camera::Main(world());
    }
}

bool CameraCondition::ExecuteAction() {
    if (!cam || !conditionObject) {
        return false;
    }
    // Measured to the object's position, not to its box. A distance equal to minDistance passes,
    // and the default of 0 rejects nothing because a distance is never negative.
    const float distance =
        engine::Distance(cam->transform().position(), conditionObject->transform().position());
    if (distance < minDistance) {
        return false;
    }
    return cameraConditionType == LookType::LookingAt ? LookingAt() : LookingAway();
}

bool CameraCondition::LookingAt() {
    switch (componentParameter) {
    case Part::Transform:
        if (!IsInCameraFrustum(conditionObject->transform().position())) {
            return false;
        }
        // The ray comes after the view test, so an object out of view costs no cast and cannot
        // start the wait that follows a blocked ray.
        return raycastIntensity == Intensity::IgnoreObstacles || RayToObject();
    case Part::FullBoxCollider:
        return BoxInView(&CameraCondition::CheckFullBoxCollider,
                         &CameraCondition::CheckRaycastFullCollider);
    case Part::MinimumBoxCollider:
        return BoxInView(&CameraCondition::CheckMinimumBoxCollider,
                         &CameraCondition::CheckRaycastMinimumCollider);
    case Part::MeshRenderer:
        // visible() is not tied to cam: another camera seeing the mesh is enough, as Validation
        // warns. The chosen camera still matters here for the distance and for the ray.
        if (!viewConditionObjectMeshRenderer || !viewConditionObjectMeshRenderer->visible()) {
            return false;
        }
        return raycastIntensity == Intensity::IgnoreObstacles || RayToObject();
    }
    // Reached only when the stored number matches none of the enumerators; the condition is then
    // not met.
    return false;
}

bool CameraCondition::BoxInView(bool (CameraCondition::*check)(const engine::Bounds&),
                                bool (CameraCondition::*highRays)(const engine::Bounds&)) {
    if (!viewConditionObjectCollider) {
        return false;
    }
    // Read once, so the view check and the rays work on the same box.
    const engine::Bounds bounds = viewConditionObjectCollider->bounds();
    if (!(this->*check)(bounds)) {
        return false;
    }
    switch (raycastIntensity) {
    case Intensity::IgnoreObstacles:
        return true;
    case Intensity::High:
        // Only this intensity uses the box-wide rays. The lower ones send a single ray to the
        // object's position, which need not be the centre of the box.
        return (this->*highRays)(bounds);
    case Intensity::VeryLow:
    case Intensity::Low:
    case Intensity::Med:
        return RayToObject();
    }
    return false;
}

bool CameraCondition::LookingAway() {
    switch (componentParameter) {
    case Part::Transform:
        return !IsInCameraFrustum(conditionObject->transform().position());
    case Part::FullBoxCollider:
        // The box checks already turn their test round for LookingAway, so their result must not
        // be negated here. For the full box it means the centre and all corners are out of view;
        // for the minimum box, one corner out of view is enough.
        return viewConditionObjectCollider &&
               CheckFullBoxCollider(viewConditionObjectCollider->bounds());
    case Part::MinimumBoxCollider:
        return viewConditionObjectCollider &&
               CheckMinimumBoxCollider(viewConditionObjectCollider->bounds());
    case Part::MeshRenderer:
        return viewConditionObjectMeshRenderer && !viewConditionObjectMeshRenderer->visible();
    }
    return false;
}

bool CameraCondition::RayToObject() {
    return CheckRaycastTransform(conditionObject->transform().position() -
                                 cam->transform().position());
}

// Viewport x and y run from 0 to 1 across the picture, and z is the depth in front of the camera.
// (0.5, 0.5, 3) is in view; (0.5, 0.5, -3) lies behind the camera and is not. The bounds are
// strict, so a point exactly on the edge at x = 1 is out, and z has no upper limit here. The last
// point tested stays in viewConditionScreenPoint.
bool CameraCondition::IsInCameraFrustum(engine::Vector3 position) {
    viewConditionScreenPoint = cam->WorldToViewport(position);
    const engine::Vector3 p = viewConditionScreenPoint;
    return p.z > 0.0f && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f;
}

// Needs the centre and all eight corners to agree with the wanted side and stops at the first that
// does not. A box half in view therefore fails both for LookingAt and for LookingAway.
bool CameraCondition::CheckFullBoxCollider(const engine::Bounds& bounds) {
    const bool wantInView = cameraConditionType == LookType::LookingAt;
    if (IsInCameraFrustum(bounds.center) != wantInView) {
        return false;
    }
    for (const engine::Vector3& corner : CornersOf(bounds)) {
        if (IsInCameraFrustum(corner) != wantInView) {
            return false;
        }
    }
    return true;
}

// One corner on the wanted side is enough, and the centre is not tested. A box half in view
// therefore passes both for LookingAt and for LookingAway.
bool CameraCondition::CheckMinimumBoxCollider(const engine::Bounds& bounds) {
    const bool wantInView = cameraConditionType == LookType::LookingAt;
    for (const engine::Vector3& corner : CornersOf(bounds)) {
        if (IsInCameraFrustum(corner) == wantInView) {
            return true;
        }
    }
    return false;
}

bool CameraCondition::CheckRaycastTransform(engine::Vector3 viewConditionDirection) {
    // While the wait runs the answer is "blocked" without a cast, so the condition stays unmet
    // even if the obstacle has moved away meanwhile.
    if (!canRaycast) {
        return false;
    }
    const engine::Ray ray(cam->transform().position(), viewConditionDirection);
    engine::RayHit hit;
    // The cast is limited to the length of the direction, so things beyond the target point cannot
    // block it. The direction must therefore be the full offset from the camera, not a unit
    // vector.
    const bool blocked = engine::PhysicsSystem::Of(world()).CastRay(
        ray, hit, engine::Magnitude(viewConditionDirection));
    // Hitting nothing counts as a clear view, which lets an object without a collider pass. A hit
    // must report the object's own transform; any other transform counts as an obstacle.
    if (!blocked || hit.transform == &conditionObject->transform()) {
        return true;
    }
    if (raycastIntensity == Intensity::VeryLow || raycastIntensity == Intensity::Low) {
        // Med and High start no wait. High depends on that, since its remaining rays must still be
        // cast after one is blocked.
        StartRoutine(WaitForSecs());
    }
    return false;
}

// Casts up to nine rays, the centre first, and gives up at the first blocked one.
bool CameraCondition::CheckRaycastFullCollider(const engine::Bounds& bounds) {
    const engine::Vector3 from = cam->transform().position();
    if (!CheckRaycastTransform(bounds.center - from)) {
        return false;
    }
    for (const engine::Vector3& corner : CornersOf(bounds)) {
        if (!CheckRaycastTransform(corner - from)) {
            return false;
        }
    }
    return true;
}

// Casts up to nine rays as well, but stops at the first clear one, so only a box hidden at every
// point costs all nine.
bool CameraCondition::CheckRaycastMinimumCollider(const engine::Bounds& bounds) {
    const engine::Vector3 from = cam->transform().position();
    if (CheckRaycastTransform(bounds.center - from)) {
        return true;
    }
    for (const engine::Vector3& corner : CornersOf(bounds)) {
        if (CheckRaycastTransform(corner - from)) {
            return true;
        }
    }
    return false;
}

// Holds canRaycast down for the length of the wait. With VeryLow, a ray blocked at 2.0 s means the
// next cast comes no earlier than about 3.0 s.
engine::Routine CameraCondition::WaitForSecs() {
    canRaycast = false;
    if (raycastIntensity == Intensity::VeryLow) {
        co_await engine::Wait{1.0f};
    } else if (raycastIntensity == Intensity::Low) {
        co_await engine::Wait{0.1f};
    }
    canRaycast = true;
}

void CameraCondition::Validation(engine::ValidationReport& report) const {
    // An unset camera means the main one, and then the warning about other cameras is moot.
    if (cam && componentParameter == Part::MeshRenderer && CamerasInScene(object()) > 1) {
        report.Warn("You have selected the Component Parameter for the camera condition to be "
                    "Mesh Renderer however you have more than 1 camera in the scene. The "
                    "condition will pass if the mesh can be seen by ANY camera, not just the one "
                    "you selected above. This is a limitation caused by the "
                    "MeshRenderer().isVisible bool.");
    }
    // The chain gives at most one of these warnings, and the missing object comes first because
    // the later branches dereference it.
    if (!conditionObject) {
        report.Warn(std::string("You have selected the ") +
                    (cameraConditionType == LookType::LookingAt ? "Looking At" : "Looking Away") +
                    " camera condition but have not specified the gameobject for the condition!");
    } else if (UsesBox(componentParameter) &&
               conditionObject->Get<engine::BoxCollider>() == nullptr) {
        report.Warn(std::string("You have selected the Component Parameter for the camera "
                                "condition to be ") +
                    (componentParameter == Part::FullBoxCollider ? "Full Box Collider"
                                                                 : "Minimum Box Collider") +
                    " but the object doesn't have a Box Collider component!");
    } else if (componentParameter == Part::MeshRenderer &&
               conditionObject->Get<engine::MeshRenderer>() == nullptr) {
        report.Warn("You have selected the Component Parameter for the camera condition to be "
                    "Mesh Renderer but the object doesn't have a Mesh Renderer component!");
    }
    if (componentParameter == Part::MeshRenderer && raycastIntensity == Intensity::High) {
        report.Warn("High raycast intensity will have no extra effect than med when using mesh "
                    "renderer. This is because high intensity uses all the points from the a box "
                    "colliders bounds but mesh renderers do not have bounds so only the position "
                    "is checked.");
    }
}

} // namespace Quillon::Component
