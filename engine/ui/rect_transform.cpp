/*
 * Works out where a rectangle sits inside its parent's from five settings: two anchors, a
 * position, a size and a pivot. Place takes the screen for a canvas with no rectangle above it,
 * and otherwise hands the parent's rectangle to PlaceIn. The local position is derived from that
 * placement, and setting it is turned back into anchoredPosition_, so the two agree. The offsets
 * are another view of the same position and size.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Extends<Transform>();
    t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    t.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    t.Property("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::SetAnchoredPosition);
    t.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    t.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Scale(sizeDelta_, Vector2::One() - pivot_);
}

// Moves the lower-left corner by the shift and leaves the upper-right one in place. On one axis
// with pivot 0.5, size 100 and position 0, an offset of -30 gives shift 20, size 80 and position
// 10, so offsetMax() stays 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Scale(shift, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 shift = offset - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += Scale(shift, pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const Vector2 parentSize = parentRect().size();
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
}

// On one axis, a parent 800 long starting at -400, anchors 0.25 and 0.75, pivot 0.5, sizeDelta_
// -20 and position 10 give size 380, a reference of 0, the pivot at 10 and a corner at -190.
RectTransform::Placement RectTransform::PlaceIn(const Rect& parentRect) const {
    const Vector2 parentSize = parentRect.size();
    const Vector2 span = anchorMax_ - anchorMin_;
    const Vector2 size = Scale(parentSize, span) + sizeDelta_;
    const Vector2 reference =
        parentRect.min() + Scale(parentSize, anchorMin_ + Scale(span, pivot_));
    const Vector2 corner = -Scale(pivot_, size);
    return {{corner.x, corner.y, size.x, size.y}, reference + anchoredPosition_};
}

RectTransform::Placement RectTransform::Place() const {
    if (coversScreen()) {
        const Application& application = world().application;
        const Vector2 screen(static_cast<float>(application.screenWidth),
                             static_cast<float>(application.screenHeight));
        // The pivot goes to its own fraction of the screen, which puts the lower-left corner at
        // (0, 0).
        const Vector2 corner = -Scale(pivot_, screen);
        return {{corner.x, corner.y, screen.x, screen.y}, Scale(pivot_, screen)};
    }
    return PlaceIn(parentRect());
}

// Type descriptions rather than dynamic casts: layout asks this of every rectangle each frame.
const RectTransform* RectTransform::parentRectangle() const {
    const Transform* above = parent();
    return above != nullptr && above->type().IsA(TypeInfoOf<RectTransform>())
               ? static_cast<const RectTransform*>(above)
               : nullptr;
}

Rect RectTransform::parentRect() const {
    const RectTransform* above = parentRectangle();
    return above != nullptr ? above->rect() : Rect{};
}

bool RectTransform::coversScreen() const {
    return parentRectangle() == nullptr && object().GetComponent(TypeInfoOf<Canvas>()) != nullptr;
}

Vector3 RectTransform::localPosition() const {
    const Vector2 at = Place().pivotInParent;
    return {at.x, at.y, Transform::localPosition().z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // The base keeps only z, since localPosition() takes x and y from the placement.
    Transform::SetLocalPosition({0.0f, 0.0f, position.z});
    if (!coversScreen()) {
        const Vector2 reference = PlaceIn(parentRect()).pivotInParent - anchoredPosition_;
        anchoredPosition_ = Vector2(position.x, position.y) - reference;
    }
}

SceneObject& CreateUiObject(World& world, const std::string& name, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->object().scene() : world.activeScene();
    SceneObject& object =
        world.CreateDormantObject(scene, name, parent, TypeInfoOf<RectTransform>());
    world.BringToLife(object);
    return object;
}

} // namespace engine
