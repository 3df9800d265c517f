/*
 * Sets one axis of a transform's position, rotation or scale, in local or world space, at once or
 * in steps. ExecuteAction first settles targetTransform, then either writes through SetValue or
 * starts a timed change that calls SetValue at each step. GetStartValue and SetValue both go
 * through Read, so they refer to the same attribute and space. They read the fields afresh on each
 * call, so a running change follows whatever targetTransform then holds.
 */
#include "triggerbox/responses/modify_transform_response.h"

#include "engine/core/world.h"

#include <optional>

namespace Quillon::Component {

namespace {

// Returns a reference into v, so the caller can write the axis as well as read it. Any value other
// than X or Y yields z, which is why callers test KnownAxis first.
float& AxisOf(engine::Vector3& v, ModifyTransformResponse::Axis axis) {
    using Axis = ModifyTransformResponse::Axis;
    return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z;
}

bool KnownAxis(ModifyTransformResponse::Axis axis) {
    using Axis = ModifyTransformResponse::Axis;
    return axis == Axis::X || axis == Axis::Y || axis == Axis::Z;
}

} // namespace

void ModifyTransformResponse::Describe(engine::TypeBuilder<ModifyTransformResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("targetTransform", &ModifyTransformResponse::targetTransform);
    t.Field("targetTransformName", &ModifyTransformResponse::targetTransformName);
    t.Field("targetAttribute", &ModifyTransformResponse::targetAttribute);
    t.Field("targetAxis", &ModifyTransformResponse::targetAxis);
    t.Field("localSpace", &ModifyTransformResponse::localSpace);
    t.Field("targetValue", &ModifyTransformResponse::targetValue);
    t.Field("referenceType", &ModifyTransformResponse::referenceType);
    t.Field("valueType", &ModifyTransformResponse::valueType);
}

bool ModifyTransformResponse::ExecuteAction(engine::SceneObject* collisionGameObject) {
    // Both lookups overwrite the targetTransform field, and a failed one clears it, so an earlier
    // target isn't used in place of one not found. Other reference types keep the field as it is.
    if (referenceType == ReferenceType::TransformName) {
        engine::SceneObject* found = world().FindByName(targetTransformName);
        targetTransform = found != nullptr ? &found->transform() : nullptr;
    } else if (referenceType == ReferenceType::CollisionTransform) {
        targetTransform =
            collisionGameObject != nullptr ? &collisionGameObject->transform() : nullptr;
    }
    if (!targetTransform) {
        world().log.Error(
            "Error in ModifyTransformResponse. Unable to retrieve the transform to modify.");
        return false;
    }
    if (duration != 0.0f) {
        ChangeAttributeOverTime();
    } else {
        // With the axis at 2 and targetValue 3, Additive writes 5 and any other value type writes
        // 3.
        SetValue(valueType == ValueType::Additive ? GetStartValue() + targetValue : targetValue);
    }
    return false;
}

engine::Vector3 ModifyTransformResponse::Read(const engine::Transform& transform) const {
    switch (targetAttribute) {
    case SelectAttribute::Position:
        return localSpace ? transform.localPosition() : transform.position();
    case SelectAttribute::Rotation:
        return localSpace ? transform.localAngles() : transform.angles();
    case SelectAttribute::Scale:
        return localSpace ? transform.localScale() : transform.worldScale();
    }
    return {};
}

float ModifyTransformResponse::GetStartValue() const {
    if (!targetTransform || !KnownAxis(targetAxis)) {
        return 0.0f;
    }
    engine::Vector3 value = Read(*targetTransform);
    return AxisOf(value, targetAxis);
}

void ModifyTransformResponse::SetValue(float value) {
    engine::Transform* transform = targetTransform.Get();
    if (transform == nullptr || !KnownAxis(targetAxis)) {
        return;
    }
    // The setters take a whole vector, so all three axes are read and one is replaced; the other
    // two go back as read.
    engine::Vector3 written = Read(*transform);
    AxisOf(written, targetAxis) = value;
    switch (targetAttribute) {
    case SelectAttribute::Position:
        localSpace ? transform->SetLocalPosition(written) : transform->SetPosition(written);
        break;
    case SelectAttribute::Rotation:
        localSpace ? transform->SetLocalAngles(written) : transform->SetAngles(written);
        break;
    case SelectAttribute::Scale:
        if (localSpace) {
            transform->SetLocalScale(written);
        } else {
            // A world scale is reached through the parent's, exactly so for unrotated parents.
            engine::Vector3 parent = transform->parent() != nullptr
                                         ? transform->parent()->worldScale()
                                         : engine::Vector3(1.0f, 1.0f, 1.0f);
            engine::Vector3 local = transform->localScale();
            // A world scale of 6 under a parent scaled by 2 needs a local scale of 3. A parent
            // scale of 0 can't be divided by, so the scale is then left alone.
            const float divisor = AxisOf(parent, targetAxis);
            if (divisor != 0.0f) {
                AxisOf(local, targetAxis) = value / divisor;
                transform->SetLocalScale(local);
            }
        }
        break;
    }
}

void ModifyTransformResponse::ChangeAttributeOverTime() {
    struct Span {
        float startValue, endValue;
    };
    // The start is read once, on the first step, and kept, so additive changes don't pile up. From
    // start 2 with targetValue 3, Additive ends at 5 and p = 0.5 writes 3.5.
    StartTimedChange(duration, [this, span = std::optional<Span>()](float p) mutable {
        if (!span) {
            const float start = GetStartValue();
            span =
                Span{start, valueType == ValueType::Additive ? start + targetValue : targetValue};
        }
        SetValue(span->startValue + (span->endValue - span->startValue) * p);
    });
}

} // namespace Quillon::Component
