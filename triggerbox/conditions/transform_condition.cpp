/*
 * Reduces one or two transforms to a single number and compares it with value. ExecuteAction
 * resolves the target first, then either takes one coordinate through SingleAxisValue or measures
 * a distance to the destination. Both routes end in CompareValue. Nothing is kept between
 * evaluations, so changed fields take effect at the next one.
 */
#include "triggerbox/conditions/transform_condition.h"

#include "engine/core/world.h"

#include <cmath>

namespace Quillon::Component {

namespace {

using Type = TransformCondition::TransformConditionType;

// Takes three loose floats so that vectors and quaternions can share it.
float AxisOf(float x, float y, float z, TransformCondition::Axis axis) {
    switch (axis) {
    case TransformCondition::Axis::X:
        return x;
    case TransformCondition::Axis::Y:
        return y;
    case TransformCondition::Axis::Z:
        return z;
    }
    return 0.0f;
}

// Leaves z out: (0, 0, 5) and (3, 4, -2) are 5 apart.
float Distance2D(engine::Vector3 a, engine::Vector3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

} // namespace

void TransformCondition::Describe(engine::TypeBuilder<TransformCondition>& t) {
    t.Extends<ConditionComponent>();
    t.Field("targetTransform", &TransformCondition::targetTransform);
    t.Field("destinationTransform", &TransformCondition::destinationTransform);
    t.Field("transformComponent", &TransformCondition::transformComponent);
    t.Field("axis", &TransformCondition::axis);
    t.Field("conditionType", &TransformCondition::conditionType);
    t.Field("value", &TransformCondition::value);
    t.Field("transformConditionType", &TransformCondition::transformConditionType);
}

bool TransformCondition::ExecuteAction() {
    // Each look through a handle is a table lookup: once per evaluation is enough.
    const engine::Transform* target = targetTransform.Get();
    if (target == nullptr) {
        // Logged on every evaluation while the target is unset, whereas a missing destination
        // fails silently below and is reported by Validation.
        world().log.Warning("You haven't assigned a target transform in the transform condition.");
        return false;
    }
    // Handled before the destination is looked up, so a single-axis condition works with no
    // destination.
    if (transformConditionType == Type::SingleAxis) {
        return CompareValue(SingleAxisValue(*target));
    }
    const engine::Transform* destination = destinationTransform.Get();
    if (destination == nullptr) {
        return false;
    }
    const engine::Transform& from = *target;
    const engine::Transform& to = *destination;
    switch (transformConditionType) {
    case Type::DistanceToObject2D:
        return CompareValue(Distance2D(from.position(), to.position()));
    case Type::DistanceToObject3D:
        return CompareValue(engine::Distance(from.position(), to.position()));
    case Type::LocalDistanceToObject2D:
        // The two local positions are used as they stand, with no conversion between parent
        // spaces, so the result is a real distance only if both share a parent space.
        return CompareValue(Distance2D(from.localPosition(), to.localPosition()));
    case Type::LocalDistanceToObject3D:
        return CompareValue(engine::Distance(from.localPosition(), to.localPosition()));
    // Already answered above; the case is listed so that the switch names every enumerator.
    case Type::SingleAxis:
        break;
    }
    return false;
}

float TransformCondition::SingleAxisValue(const engine::Transform& target) const {
    switch (transformComponent) {
    case TransformComponent::Position: {
        const engine::Vector3 p = target.position();
        return AxisOf(p.x, p.y, p.z, axis);
    }
    case TransformComponent::Rotation: {
        // The w part cannot be chosen. A quarter turn about y has y = sin(45°), about 0.707, so
        // value has to be compared with that and not with 90.
        const engine::Quaternion q = target.rotation();
        return AxisOf(q.x, q.y, q.z, axis);
    }
    case TransformComponent::LocalPosition: {
        const engine::Vector3 p = target.localPosition();
        return AxisOf(p.x, p.y, p.z, axis);
    }
    case TransformComponent::LocalRotation: {
        const engine::Quaternion q = target.localRotation();
        return AxisOf(q.x, q.y, q.z, axis);
    }
    }
    return 0.0f;
}

// The measured number goes on the left: with GreaterThan, a measured 6 against a value of 5
// passes.
bool TransformCondition::CompareValue(float val) const {
    return Compare(conditionType, val, value);
}

void TransformCondition::Validation(engine::ValidationReport& report) const {
    if (transformConditionType != Type::SingleAxis && !destinationTransform) {
        report.Warn("You need to assign a transform to the Destination Transform to calculate "
                    "the distance between that and the Target Transform.");
    }
}

} // namespace Quillon::Component
