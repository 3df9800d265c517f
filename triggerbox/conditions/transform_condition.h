/*
 * Declares a condition that measures transforms, together with the enums that choose what is
 * measured. transformConditionType decides which other fields count: a single axis uses
 * transformComponent and axis, a distance uses destinationTransform. The tables at the end pair
 * each enumerator with its name.
 */
#pragma once

#include "triggerbox/component/quillon_component.h"
#include "triggerbox/conditions/comparison.h"

namespace Quillon::Component {

// A coordinate of a transform, or the distance between two, compares with `value`.
class TransformCondition : public ConditionComponent {
public:
    using ConditionType = Comparison;
    // Read only for SingleAxis; the distance kinds choose between world and local positions by
    // themselves.
    enum class TransformComponent : std::int32_t {
        Position = 0,
        Rotation = 1, // a component of the rotation quaternion, not an angle
        LocalPosition = 2,
        LocalRotation = 3,
    };
    enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };
    enum class TransformConditionType : std::int32_t {
        SingleAxis = 0,
        DistanceToObject2D = 1, // x and y only
        DistanceToObject3D = 2,
        LocalDistanceToObject2D = 3,
        LocalDistanceToObject3D = 4,
    };

    static void Describe(engine::TypeBuilder<TransformCondition>& t);

    engine::Ref<engine::Transform> targetTransform;
    // Needed by the four distance kinds and ignored by SingleAxis.
    engine::Ref<engine::Transform> destinationTransform;
    TransformComponent transformComponent = TransformComponent::Position;
    Axis axis = Axis::X;
    ConditionType conditionType = ConditionType::GreaterThan;
    // The right-hand side of the comparison. Distances are never negative, so LessThan with a
    // value of 0 or below can never be met by one.
    float value = 0.0f;
    TransformConditionType transformConditionType = TransformConditionType::SingleAxis;

    bool ExecuteAction() override;
    void Validation(engine::ValidationReport& report) const override;

    bool CompareValue(float val) const;

private:
    // Gives 0 if transformComponent or axis holds a number outside its enum.
    float SingleAxisValue(const engine::Transform& target) const;
};

} // namespace Quillon::Component

// A new enumerator needs an entry here as well. ConditionType has no table in this header because
// it is an alias of Comparison, whose table comes with comparison.h.
template <> struct engine::EnumNames<Quillon::Component::TransformCondition::TransformComponent> {
    using E = Quillon::Component::TransformCondition::TransformComponent;
    static constexpr std::array entries{EnumEntry<E>{E::Position, "Position"},
                                        EnumEntry<E>{E::Rotation, "Rotation"},
                                        EnumEntry<E>{E::LocalPosition, "LocalPosition"},
                                        EnumEntry<E>{E::LocalRotation, "LocalRotation"}};
};

template <> struct engine::EnumNames<Quillon::Component::TransformCondition::Axis> {
    using E = Quillon::Component::TransformCondition::Axis;
    static constexpr std::array entries{EnumEntry<E>{E::X, "X"}, EnumEntry<E>{E::Y, "Y"},
                                        EnumEntry<E>{E::Z, "Z"}};
};

template <>
struct engine::EnumNames<Quillon::Component::TransformCondition::TransformConditionType> {
    using E = Quillon::Component::TransformCondition::TransformConditionType;
    static constexpr std::array entries{
        EnumEntry<E>{E::SingleAxis, "SingleAxis"},
        EnumEntry<E>{E::DistanceToObject2D, "DistanceToObject2D"},
        EnumEntry<E>{E::DistanceToObject3D, "DistanceToObject3D"},
        EnumEntry<E>{E::LocalDistanceToObject2D, "LocalDistanceToObject2D"},
        EnumEntry<E>{E::LocalDistanceToObject3D, "LocalDistanceToObject3D"}};
};
