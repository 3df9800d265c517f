#pragma once

#include "common/bounds.h"
#include "triggerbox/component/quillon_component.h"

#include <array>

namespace engine {
class BoxCollider;
class Camera;
class MeshRenderer;
} // namespace engine

namespace Quillon::Component {

// An object is in a camera's view (optionally with nothing in the way), or out of it.
class CameraCondition : public ConditionComponent {
public:
    enum class LookType : std::int32_t { LookingAt = 0, LookingAway = 1 };
    enum class CameraConditionComponentParameters : std::int32_t {
        Transform = 0,
        FullBoxCollider = 1,
        MinimumBoxCollider = 2,
        MeshRenderer = 3,
    };
    enum class RaycastIntensity : std::int32_t {
        IgnoreObstacles = 0,
        VeryLow = 1, // after a blocked ray, no rays for 1 s
        Low = 2,     // after a blocked ray, no rays for 0.1 s
        Med = 3,
        High = 4, // box colliders: a ray to the centre and to every corner
    };

    static void Describe(engine::TypeBuilder<CameraCondition>& t);

    engine::Ref<engine::Camera> cam; // the main camera when unset
    LookType cameraConditionType = LookType::LookingAt;
    engine::Ref<engine::SceneObject> conditionObject;
    CameraConditionComponentParameters componentParameter =
        CameraConditionComponentParameters::Transform;
    RaycastIntensity raycastIntensity = RaycastIntensity::Med;
    float minDistance = 0.0f; // never met while the camera is closer than this

    void OnAwake() override;
    bool ExecuteAction() override;
    void Validation(engine::ValidationReport& report) const override;

    bool IsInCameraFrustum(engine::Vector3 position);
    bool CheckFullBoxCollider(const engine::Bounds& bounds);
    bool CheckMinimumBoxCollider(const engine::Bounds& bounds);
    bool CheckRaycastFullCollider(const engine::Bounds& bounds);
    bool CheckRaycastMinimumCollider(const engine::Bounds& bounds);
    bool CheckRaycastTransform(engine::Vector3 viewConditionDirection);
    engine::Routine WaitForSecs();

private:
    bool LookingAt();
    bool LookingAway();
    // Checks the box with `check`, then what obstacle test the intensity asks for.
    bool BoxInView(bool (CameraCondition::*check)(const engine::Bounds&),
                   bool (CameraCondition::*highRays)(const engine::Bounds&));
    bool RayToObject();

    engine::Vector3 viewConditionScreenPoint;
    engine::Ref<engine::BoxCollider> viewConditionObjectCollider;
    engine::Ref<engine::MeshRenderer> viewConditionObjectMeshRenderer;
    bool canRaycast = true;
};

// The corners of a box in the order the checks walk them.
std::array<engine::Vector3, 8> CornersOf(const engine::Bounds& bounds);

} // namespace Quillon::Component

template <> struct engine::EnumNames<Quillon::Component::CameraCondition::LookType> {
    using E = Quillon::Component::CameraCondition::LookType;
    static constexpr std::array entries{EnumEntry<E>{E::LookingAt, "LookingAt"},
                                        EnumEntry<E>{E::LookingAway, "LookingAway"}};
};

template <>
struct engine::EnumNames<Quillon::Component::CameraCondition::CameraConditionComponentParameters> {
    using E = Quillon::Component::CameraCondition::CameraConditionComponentParameters;
    static constexpr std::array entries{EnumEntry<E>{E::Transform, "Transform"},
                                        EnumEntry<E>{E::FullBoxCollider, "FullBoxCollider"},
                                        EnumEntry<E>{E::MinimumBoxCollider, "MinimumBoxCollider"},
                                        EnumEntry<E>{E::MeshRenderer, "MeshRenderer"}};
};

template <> struct engine::EnumNames<Quillon::Component::CameraCondition::RaycastIntensity> {
    using E = Quillon::Component::CameraCondition::RaycastIntensity;
    static constexpr std::array entries{
        EnumEntry<E>{E::IgnoreObstacles, "IgnoreObstacles"}, EnumEntry<E>{E::VeryLow, "VeryLow"},
        EnumEntry<E>{E::Low, "Low"}, EnumEntry<E>{E::Med, "Med"}, EnumEntry<E>{E::High, "High"}};
};
