/*
 * Turns points between world, viewport and screen space and finds the world's main camera. A
 * camera joins the render system's list when it goes live and leaves it on retiring; Main and
 * EnabledCount walk that list. Projection, view and frustum are built on demand by matrices and
 * kept until an input changes. World to screen goes through those matrices, while the way back
 * works straight from the camera's fields and transform. Viewport coordinates run from 0 to 1
 * across the screen.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"
#include "engine/render/detail/render_hooks.h"
#include "engine/render/render_system.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearPlane", &Camera::nearPlane);
    t.Field("farPlane", &Camera::farPlane);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthoHalfHeight", &Camera::orthoHalfHeight);
    t.Field("depth", &Camera::depth);
    t.Field("background", &Camera::background);
    t.Field("drawnLayers", &Camera::drawnLayers);
    t.State(&Camera::DescribeState);
}

void Camera::OnLive() {
    detail::RenderHooks::Add(RenderSystem::Of(world()), *this);
}

void Camera::OnRetire() {
    // In a world without a render system there is no list to leave, so nothing is done.
    if (RenderSystem* system = world().GetSystem<RenderSystem>()) {
        detail::RenderHooks::Remove(*system, *this);
    }
}

Camera* Camera::Main(World& world) {
    // With several tagged cameras, the first enabled one in the system's list wins; the result is
    // null when none qualifies.
    for (Camera* camera : RenderSystem::Of(world).cameras()) {
        if (camera->enabledInTree() && camera->object().HasTag(kMainTag)) {
            return camera;
        }
    }
    return nullptr;
}

int Camera::EnabledCount(World& world) {
    int count = 0;
    for (const Camera* camera : RenderSystem::Of(world).cameras()) {
        count += camera->enabledInTree() ? 1 : 0;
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

// Everything the matrices depend on must appear here: if a value left out changed, matrices would
// still return the old result.
Camera::MatrixInputs Camera::matrixInputs() const {
    const Vector3 position = transform().position();
    const Quaternion rotation = transform().rotation();
    const Vector2 size = screenSize();
    return {position.x,      position.y,
            position.z,      rotation.x,
            rotation.y,      rotation.z,
            rotation.w,      size.x,
            size.y,          fieldOfView,
            nearPlane,       farPlane,
            orthoHalfHeight, orthographic ? 1.0f : 0.0f};
}

const Camera::Matrices& Camera::matrices() const {
    const MatrixInputs inputs = matrixInputs();
    // Compares bits, not values: 0 and -0 differ and cost one extra rebuild, while an unchanged
    // NaN still matches. matricesKept_ covers the first call, when no inputs have been kept yet.
    if (matricesKept_ &&
        std::memcmp(inputs.data(), matrices_.inputs.data(), sizeof(MatrixInputs)) == 0) {
        return matrices_;
    }
    matrices_.inputs = inputs;
    if (orthographic) {
        // At 1280 by 720, a half height of 5 gives a half width of about 8.89.
        const float halfWidth = orthoHalfHeight * aspect();
        matrices_.projection = Matrix4x4::Ortho(-halfWidth, halfWidth, -orthoHalfHeight,
                                                orthoHalfHeight, nearPlane, farPlane);
    } else {
        matrices_.projection = Matrix4x4::Perspective(fieldOfView, aspect(), nearPlane, farPlane);
    }
    // The camera's own space ignores its scale.
    matrices_.view =
        Inverse(Matrix4x4::TRS(transform().position(), transform().rotation(), {1.0f, 1.0f, 1.0f}));
    matrices_.frustum = Frustum(matrices_.projection * matrices_.view);
    matricesKept_ = true;
    return matrices_;
}

Vector3 Camera::WorldToViewport(Vector3 point) const {
    const Matrices& kept = matrices();
    const Vector3 view = kept.view.MapPointAffine(point);
    const Vector4 clip = kept.projection * Vector4{view.x, view.y, view.z, 1.0f};
    // A point in the camera's own plane has no projection; keep the division finite.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    // Maps -1..1 to 0..1, so the centre is 0.5. The z returned is the depth in camera space, not
    // the clip depth, which lets ViewportToWorld take the result back.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorld(Vector3 point) const {
    float halfHeight = orthoHalfHeight;
    if (!orthographic) {
        // Half the visible height at that depth: 60 degrees and depth 10 give 10 * tan(30
        // degrees), about 5.77, so viewport y 1 lies 5.77 above the centre and y 0.5 on it.
        halfHeight = point.z * std::tan(fieldOfView * 0.5f * kDegreesToRadians);
    }
    const Vector3 view{(point.x * 2.0f - 1.0f) * halfHeight * aspect(),
                       (point.y * 2.0f - 1.0f) * halfHeight, point.z};
    return Matrix4x4::TRS(transform().position(), transform().rotation(), {1.0f, 1.0f, 1.0f})
        .MapPointAffine(view);
}

Vector3 Camera::WorldToScreen(Vector3 point) const {
    const Vector3 viewport = WorldToViewport(point);
    const Vector2 size = screenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::ScreenToWorld(Vector3 point) const {
    const Vector2 size = screenSize();
    // A screen side of 0 gives 0 here rather than a division by zero.
    return ViewportToWorld({size.x > 0.0f ? point.x / size.x : 0.0f,
                            size.y > 0.0f ? point.y / size.y : 0.0f, point.z});
}

Ray Camera::ViewportRay(Vector3 point) const {
    const Vector3 start = ViewportToWorld({point.x, point.y, nearPlane});
    if (orthographic) {
        return {start, transform().forward()};
    }
    // Runs from the camera through the start point and is not normalized here. A perspective
    // camera needs a nearPlane other than 0, or both points coincide and the direction is zero.
    return {start, start - transform().position()};
}

Ray Camera::ScreenRay(Vector3 point) const {
    const Vector2 size = screenSize();
    return ViewportRay(
        {size.x > 0.0f ? point.x / size.x : 0.0f, size.y > 0.0f ? point.y / size.y : 0.0f, 0.0f});
}

} // namespace engine
