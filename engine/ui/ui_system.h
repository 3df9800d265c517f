#pragma once

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/ui/gui.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect.h"
#include "engine/ui/screen_frame.h"
#include "engine/ui/ui_draw_item.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Transform;
class TypeRegistry;
struct TypeInfo;
class World;
namespace detail {
class UiHooks;
}

// The screen interface of a world: lays out the rectangles of its enabled canvases, routes
// pointers to the behaviours under them, runs the immediate-mode pass and keeps what the
// window draws. The screen is laid out when its lists are first asked for after the frame's
// pointers begin or after a Draw: a frame that routes no pointer and is not drawn, as a
// headless one, lays out nothing. What pointers hit is kept from frame to frame while no
// screen object changed, the screen kept its size and the root canvases their order and
// place. Pointers come from the world's input system when it has one, and from QueuePointer.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);

    // The world's screen-interface system; an error when it has none.
    static UiSystem& Of(World& world);

    // Taken in order at the next DeliverPointerEvents, after the input system's pointers.
    void QueuePointer(const PointerInput& input) { queue_.push_back(input); }
    // Routes one pointer step now, against the current layout.
    void Feed(const PointerInput& input);

    void DeliverPointerEvents() override;
    void Draw() override;

    // Lays out every enabled canvas now and rebuilds the draw list and the hit list.
    void RefreshLayout();
    // The topmost object under a screen position whose graphic takes pointers, or null.
    SceneObject* HitTest(Vector2 screenPosition) const;

    // Canvas graphics in draw order (lower order first, then tree order).
    const std::vector<UiDrawItem>& drawList() const;
    // What the immediate-mode pass asked for this frame; drawn above the canvases.
    Gui& gui() { return gui_; }

private:
    friend class detail::UiHooks;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    struct HitTarget {
        Rect rect;
        Ref<SceneObject> object;
    };
    // A root canvas as a layout found it, with the frame of the object it sits on.
    struct RootCanvas {
        const Canvas* canvas;
        int order;
        ScreenFrame parentFrame;
    };
    // A layout pass always rebuilds the hit list, and the draw list when drawing.
    struct LayoutPass {
        int order = 0;
        bool drawing = true;
        float alpha = 1.0f; // the product of the canvas groups above
    };

    void FeedFromInput();
    void RunImmediatePass();
    void MarkLayoutStale();
    void EnsureLayout(bool drawing) const;
    // Enabled screen canvases that are not inside another canvas, in draw order.
    void FindRootCanvases(std::vector<RootCanvas>& roots) const;
    bool HitsStillHold() const;
    void LayOutCanvases(bool drawing) const;
    void LayOut(Transform& node, const ScreenFrame& parentFrame, const Rect& parentRect,
                const LayoutPass& pass, bool isRoot) const;
    void Emit(const Graphic& graphic, const Rect& screenRect, const LayoutPass& pass) const;
    bool IsRootCanvas(const Canvas& canvas) const;

    World& world_;
    const TypeInfo& rectType_;
    const TypeInfo& canvasType_;
    const TypeInfo& graphicType_;
    const TypeInfo& imageType_;
    const TypeInfo& textType_;
    const TypeInfo& outlineType_;
    const TypeInfo& groupType_;
    std::vector<Ref<Canvas>> canvases_;
    // The layout is a cache of the scene, filled on first ask: mutable, as asking changes
    // nothing seen.
    mutable std::vector<const Graphic*> graphics_; // those of the rectangle being laid out
    mutable std::vector<UiDrawItem> drawList_;
    mutable std::vector<HitTarget> hitTargets_;
    // What the latest layout read besides the screen objects, whose changes the world counts.
    mutable std::vector<RootCanvas> roots_;
    mutable std::vector<RootCanvas> rootsNow_; // kept to save an allocation a check
    mutable std::uint64_t laidOutAtChange_ = 0;
    mutable int laidOutWidth_ = 0;
    mutable int laidOutHeight_ = 0;
    // False when a screen tree holds an object that is not a screen rectangle: nothing counts
    // its changes, so its hits are laid out again each frame.
    mutable bool hitsKeepable_ = false;
    // Whether the hit list was laid out since the canvases last came or went, whether it was
    // checked against the scene since the latest stale mark, and whether the draw list matches
    // the scene since then.
    mutable bool hitsCurrent_ = false;
    mutable bool hitsChecked_ = false;
    mutable bool drawListCurrent_ = false;
    std::vector<PointerInput> queue_;
    // The input system's pointers as a frame's delivery read them, kept to save an allocation.
    std::vector<PointerInput> inputSteps_;
    PointerRouter router_;
    Gui gui_;
    bool routing_ = false;
};

// Makes the screen-interface component types known by name to scene files.
void RegisterUiTypes(TypeRegistry& types);

} // namespace engine
