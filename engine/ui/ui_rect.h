#pragma once

#include "engine/core/transform.h"
#include "engine/ui/rect.h"

#include <string>

namespace engine {

class SceneObject;
class World;

// The placement of a screen-interface object: a rectangle laid out inside its parent's.
// Anchors are fractions of the parent rectangle; the anchored position is the pivot's distance
// from the anchors' reference point; the extra size is what the rectangle adds to the span
// of its anchors; the pivot is a fraction of its own size. The local position follows from
// these, so on a screen-overlay canvas the world position is the screen position (pixels,
// origin bottom left). Setting the local or world position moves the anchored position.
class UiRect : public Transform {
public:
    static void Describe(TypeBuilder<UiRect>& t);
    static nlohmann::json DescribeState(const UiRect& rectangle, FieldWriter& writer);

    UiRect() { placedByLayout_ = true; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 extraSize() const { return extraSize_; }
    Vector2 pivot() const { return pivot_; }
    void SetAnchorMin(Vector2 anchor) { Set(anchorMin_, anchor); }
    void SetAnchorMax(Vector2 anchor) { Set(anchorMax_, anchor); }
    void SetAnchoredPosition(Vector2 position) { Set(anchoredPosition_, position); }
    void SetExtraSize(Vector2 size) { Set(extraSize_, size); }
    void SetPivot(Vector2 pivot) { Set(pivot_, pivot); }

    // Distances from the anchors to the lower-left and upper-right corners. Setting one moves
    // that corner only.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The rectangle in local space: its lower-left corner relative to the pivot, and its size.
    Rect rect() const { return Place().rect; }
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Makes the rectangle `size` long along the axis, anchors unchanged.
    void SetSizeAlong(RectAxis axis, float size);
    void SetWidth(float width) { SetSizeAlong(RectAxis::Horizontal, width); }
    void SetHeight(float height) { SetSizeAlong(RectAxis::Vertical, height); }

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // The rectangle (local, relative to the pivot) and where its pivot sits in the parent
    // rectangle's space.
    struct Placement {
        Rect rect;
        Vector2 pivotInParent;
    };
    Placement PlaceIn(const Rect& parentRect) const;
    // PlaceIn the parent's rectangle; a root canvas's rectangle is the screen.
    Placement Place() const;
    // The rectangle of the parent, or an empty one at the origin when the parent is not a
    // rectangle.
    Rect parentRect() const;
    // A canvas that is not inside another rectangle covers the screen, whatever its fields say.
    bool coversScreen() const;

private:
    // Every setting goes through here, so the screen layout hears of each change.
    void Set(Vector2& setting, Vector2 value) {
        if (!SameBits(setting, value)) {
            setting = value;
            NoteScreenChange();
        }
    }
    // The parent when it is a rectangle too, else null.
    const UiRect* parentRectangle() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 extraSize_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
};

// A new live object whose transform is a UiRect, under the parent or at the root of
// the active scene.
SceneObject& CreateUiObject(World& world, const std::string& name, Transform* parent = nullptr);

} // namespace engine
