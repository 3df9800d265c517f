/*
 * Lays a rectangle out inside its parent's and reports changes to its settings. Placements are
 * computed on each call, not stored: Place asks parentRect(), which asks the parent for its own
 * rect(), and so on up to a root canvas or a parent that is no rectangle. UiSystem avoids that
 * climb by calling PlaceIn with the parent rectangle it has just placed. Writes go through Set,
 * which notes a screen change only when the bits differ.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/detail/world_hooks.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine {

void UiRect::Describe(TypeBuilder<UiRect>& t) {
    t.Extends<Transform>();
    t.Property("anchorMin", &UiRect::anchorMin, &UiRect::SetAnchorMin);
    t.Property("anchorMax", &UiRect::anchorMax, &UiRect::SetAnchorMax);
    t.Property("anchoredPosition", &UiRect::anchoredPosition, &UiRect::SetAnchoredPosition);
    t.Property("extraSize", &UiRect::extraSize, &UiRect::SetExtraSize);
    t.Property("pivot", &UiRect::pivot, &UiRect::SetPivot);
    t.State(&UiRect::DescribeState);
}

Vector2 UiRect::offsetMin() const {
    return anchoredPosition_ - Scale(extraSize_, pivot_);
}

Vector2 UiRect::offsetMax() const {
    return anchoredPosition_ + Scale(extraSize_, Vector2::One() - pivot_);
}

void UiRect::SetOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - offsetMin();
    Set(extraSize_, extraSize_ - shift);
    Set(anchoredPosition_, anchoredPosition_ + Scale(shift, Vector2::One() - pivot_));
}

// On one axis with pivot 0.25, size 100 and position 0, an offset of 95 gives shift 20, size 120
// and position 5, so offsetMin() stays -25.
void UiRect::SetOffsetMax(Vector2 offset) {
    // Taken before either write, because offsetMax() reads both fields that change below.
    const Vector2 shift = offset - offsetMax();
    Set(extraSize_, extraSize_ + shift);
    Set(anchoredPosition_, anchoredPosition_ + Scale(shift, pivot_));
}

void UiRect::SetSizeAlong(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const Vector2 parentSize = parentRect().size();
    Vector2 extra = extraSize_;
    // The anchors already supply part of the length: in a parent 800 wide with anchors 0.25 and
    // 0.75, a size of 500 needs 100 extra. With equal anchors the extra size is the whole size.
    extra[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    Set(extraSize_, extra);
}

UiRect::Placement UiRect::PlaceIn(const Rect& parentRect) const {
    const Vector2 parentSize = parentRect.size();
    const Vector2 span = anchorMax_ - anchorMin_;
    const Vector2 size = Scale(parentSize, span) + extraSize_;
    const Vector2 reference =
        parentRect.min() + Scale(parentSize, anchorMin_ + Scale(span, pivot_));
    const Vector2 corner = -Scale(pivot_, size);
    return {{corner.x, corner.y, size.x, size.y}, reference + anchoredPosition_};
}

UiRect::Placement UiRect::Place() const {
    if (coversScreen()) {
        const Application& application = world().application;
        const Vector2 screen(static_cast<float>(application.screenWidth),
                             static_cast<float>(application.screenHeight));
        const Vector2 corner = -Scale(pivot_, screen);
        return {{corner.x, corner.y, screen.x, screen.y}, Scale(pivot_, screen)};
    }
    return PlaceIn(parentRect());
}

// Type descriptions rather than dynamic casts: layout asks this of every rectangle each frame.
const UiRect* UiRect::parentRectangle() const {
    const Transform* above = parent();
    return above != nullptr && above->type().IsA(TypeInfoOf<UiRect>())
               ? static_cast<const UiRect*>(above)
               : nullptr;
}

Rect UiRect::parentRect() const {
    const UiRect* above = parentRectangle();
    // In an empty parent the anchors add nothing, so the size is extraSize_ and the pivot sits at
    // anchoredPosition_.
    return above != nullptr ? above->rect() : Rect{};
}

bool UiRect::coversScreen() const {
    return parentRectangle() == nullptr && object().Get(TypeInfoOf<Canvas>()) != nullptr;
}

Vector3 UiRect::localPosition() const {
    const Vector2 at = Place().pivotInParent;
    return {at.x, at.y, Transform::localPosition().z};
}

void UiRect::SetLocalPosition(Vector3 position) {
    Transform::SetLocalPosition({0.0f, 0.0f, position.z});
    if (!coversScreen()) {
        // Taking the current position out leaves the anchors' reference point. If that is 400, a
        // local x of 410 is stored as 10.
        const Vector2 reference = PlaceIn(parentRect()).pivotInParent - anchoredPosition_;
        Set(anchoredPosition_, Vector2(position.x, position.y) - reference);
    }
}

SceneObject& CreateUiObject(World& world, const std::string& name, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->object().scene() : world.activeScene();
    SceneObject& object =
        detail::WorldHooks::CreateDormantObject(world, scene, name, parent, TypeInfoOf<UiRect>());
    detail::WorldHooks::BringToLife(world, object);
    return object;
}

} // namespace engine
