#pragma once

#include "common/bounds.h"
#include "common/math.h"
#include "common/ray.h"
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/render/frustum.h"

#include <array>

namespace engine {

class World;

// A view into the world. Viewport coordinates run from (0, 0) at the bottom left to (1, 1) at
// the top right, with z the distance in front of the camera; screen coordinates are pixels of
// the application's screen, origin bottom left.
class Camera : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Camera>& t);
    static nlohmann::json DescribeState(const Camera& camera, FieldWriter& writer);
    static constexpr const char* kMainTag = "MainCamera";

    float fieldOfView = 60.0f; // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    bool orthographic = false;
    float orthoHalfHeight = 5.0f; // half the view's height in world units
    float depth = 0.0f;           // cameras draw in rising depth
    Color background{0.19f, 0.3f, 0.47f, 0.0f};
    LayerMask drawnLayers;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main(World& world);
    // Enabled cameras on active objects.
    static int EnabledCount(World& world);

    float aspect() const;
    Matrix4x4 projectionMatrix() const { return matrices().projection; }
    Matrix4x4 viewMatrix() const { return matrices().view; }

    Vector3 WorldToViewport(Vector3 point) const;
    Vector3 ViewportToWorld(Vector3 point) const;
    Vector3 WorldToScreen(Vector3 point) const;
    Vector3 ScreenToWorld(Vector3 point) const;
    Ray ViewportRay(Vector3 point) const;
    Ray ScreenRay(Vector3 point) const;
    // Whether any part of the box lies inside the view frustum.
    bool SeesBounds(const Bounds& bounds) const { return matrices().frustum.Overlaps(bounds); }
    // The planes around what the camera sees now, for testing many boxes.
    Frustum frustum() const { return matrices().frustum; }

private:
    // What the matrices are made from: placement, screen size and settings, compared bit for
    // bit, so kept matrices are always the ones a fresh build would give.
    using MatrixInputs = std::array<float, 14>;
    struct Matrices {
        MatrixInputs inputs{};
        Matrix4x4 projection;
        Matrix4x4 view;
        Frustum frustum{Matrix4x4::Identity()};
    };

    void OnLive() override;
    void OnRetire() override;

    Vector2 screenSize() const;
    MatrixInputs matrixInputs() const;
    // The kept matrices, built anew when any of their inputs changed since.
    const Matrices& matrices() const;

    mutable Matrices matrices_;
    mutable bool matricesKept_ = false;
};

} // namespace engine
