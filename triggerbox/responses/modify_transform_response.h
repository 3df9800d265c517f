/*
 * Declares a response that changes one axis of a transform and gives the engine the text names of
 * the four enums that configure it. The fields say which transform, attribute, axis and space are
 * meant and whether the value replaces or adds, while `ExecuteAction` receives the colliding
 * object as a further possible target. `GetStartValue` and `SetValue` deal in a single float,
 * whereas `Read` returns a whole vector.
 */
#pragma once

#include "engine/core/transform.h"
#include "triggerbox/component/quillon_component.h"

#include <string>

namespace Quillon::Component {

// Sets or offsets one axis of a transform's position, rotation (degrees) or scale, local or
// world, at once or over `duration`.
class ModifyTransformResponse : public ResponseComponent {
public:
    enum class SelectAttribute : std::int32_t { Position = 0, Rotation = 1, Scale = 2 };
    enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };
    enum class ReferenceType : std::int32_t {
        TransformReference = 0,
        TransformName = 1,
        CollisionTransform = 2,
    };
    enum class ValueType : std::int32_t { Set = 0, Additive = 1 };

    static void Describe(engine::TypeBuilder<ModifyTransformResponse>& t);

    engine::Ref<engine::Transform> targetTransform;
    std::string targetTransformName;
    SelectAttribute targetAttribute = SelectAttribute::Position;
    Axis targetAxis = Axis::X;
    // False by default, so a new response starts out in world space.
    bool localSpace = false;
    // An axis that stands at 3 with a value of 2 ends at 2 with Set and at 5 with Additive.
    float targetValue = 0.0f; // the new value, or the offset with Additive
    ReferenceType referenceType = ReferenceType::TransformReference;
    ValueType valueType = ValueType::Set;

    // Constant, so it holds for a directly referenced or named transform too and does not follow
    // `referenceType`.
    bool requiresCollisionObjectData() const override { return true; }
    bool ExecuteAction(engine::SceneObject* collisionGameObject) override;

    float GetStartValue() const;
    void SetValue(float value);

private:
    engine::Vector3 Read(const engine::Transform& transform) const;
    void ChangeAttributeOverTime();
};

} // namespace Quillon::Component

// This and the specialisations below must be seen before the first use of the enum's names, or the
// primary template would be instantiated instead. The compiler does not compare `entries` with the
// enum, so a new enumerator needs its entry added by hand.
template <> struct engine::EnumNames<Quillon::Component::ModifyTransformResponse::SelectAttribute> {
    using E = Quillon::Component::ModifyTransformResponse::SelectAttribute;
    static constexpr std::array entries{EnumEntry<E>{E::Position, "Position"},
                                        EnumEntry<E>{E::Rotation, "Rotation"},
                                        EnumEntry<E>{E::Scale, "Scale"}};
};

template <> struct engine::EnumNames<Quillon::Component::ModifyTransformResponse::Axis> {
    using E = Quillon::Component::ModifyTransformResponse::Axis;
    static constexpr std::array entries{EnumEntry<E>{E::X, "X"}, EnumEntry<E>{E::Y, "Y"},
                                        EnumEntry<E>{E::Z, "Z"}};
};

template <> struct engine::EnumNames<Quillon::Component::ModifyTransformResponse::ReferenceType> {
    using E = Quillon::Component::ModifyTransformResponse::ReferenceType;
    static constexpr std::array entries{EnumEntry<E>{E::TransformReference, "TransformReference"},
                                        EnumEntry<E>{E::TransformName, "TransformName"},
                                        EnumEntry<E>{E::CollisionTransform, "CollisionTransform"}};
};

template <> struct engine::EnumNames<Quillon::Component::ModifyTransformResponse::ValueType> {
    using E = Quillon::Component::ModifyTransformResponse::ValueType;
    static constexpr std::array entries{EnumEntry<E>{E::Set, "Set"},
                                        EnumEntry<E>{E::Additive, "Additive"}};
};
