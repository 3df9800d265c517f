#include "engine/render/camera.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("depth", &Camera::depth);
    t.Field("clearColor", &Camera::clearColor);
    t.Field("cullingMask", &Camera::cullingMask);
}

void Camera::OnLive() {
    RenderSystem::Of(world()).Add(*this);
}

void Camera::OnRetire() {
    if (RenderSystem* system = world().GetSystem<RenderSystem>()) {
        system->Remove(*this);
    }
}

Camera* Camera::Main(World& world) {
    for (Camera* camera : RenderSystem::Of(world).cameras()) {
        if (camera->isActiveAndEnabled() && camera->object().CompareTag(kMainTag)) {
            return camera;
        }
    }
    return nullptr;
}

int Camera::AllCount(World& world) {
    int count = 0;
    for (const Camera* camera : RenderSystem::Of(world).cameras()) {
        count += camera->isActiveAndEnabled() ? 1 : 0;
    }
    return count;
}

Vector2 Camera::screenSize() const {
    const Application& application = world().application;
    return {static_cast<float>(application.screenWidth),
            static_cast<float>(application.screenHeight)};
}

float Camera::aspect() const {
    const Vector2 size = screenSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float halfWidth = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// The camera's own space ignores its scale.
Matrix4x4 Camera::worldToCameraMatrix() const {
    return Inverse(
        Matrix4x4::TRS(transform().position(), transform().rotation(), {1.0f, 1.0f, 1.0f}));
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(point);
    const Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
    // A point in the camera's own plane has no projection; keep the division finite.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    float halfHeight = orthographicSize;
    if (!orthographic) {
        halfHeight = point.z * std::tan(fieldOfView * 0.5f * kDegreesToRadians);
    }
    const Vector3 view{(point.x * 2.0f - 1.0f) * halfHeight * aspect(),
                       (point.y * 2.0f - 1.0f) * halfHeight, point.z};
    return Matrix4x4::TRS(transform().position(), transform().rotation(), {1.0f, 1.0f, 1.0f})
        .MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    const Vector3 viewport = WorldToViewportPoint(point);
    const Vector2 size = screenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    const Vector2 size = screenSize();
    return ViewportToWorldPoint({size.x > 0.0f ? point.x / size.x : 0.0f,
                                 size.y > 0.0f ? point.y / size.y : 0.0f, point.z});
}

Ray Camera::ViewportPointToRay(Vector3 point) const {
    const Vector3 start = ViewportToWorldPoint({point.x, point.y, nearClipPlane});
    if (orthographic) {
        return {start, transform().forward()};
    }
    return {start, start - transform().position()};
}

Ray Camera::ScreenPointToRay(Vector3 point) const {
    const Vector2 size = screenSize();
    return ViewportPointToRay(
        {size.x > 0.0f ? point.x / size.x : 0.0f, size.y > 0.0f ? point.y / size.y : 0.0f, 0.0f});
}

} // namespace engine
