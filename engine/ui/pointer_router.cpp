/*
 * Follows each pointer in its own record and turns its steps into behaviour callbacks. Handle
 * first moves the pointer, which settles hover and drag, and then presses or releases on the
 * object that move hit. Targets are found by walking up from the hit object and kept as Refs,
 * because a callback may destroy them before the next one is delivered. Releases also gather in
 * released_ for GuiPointers until BeginFrame clears them, so BeginFrame belongs before the frame's
 * first Handle.
 */
#include "engine/ui/pointer_router.h"

#include "engine/core/world.h"

#include <algorithm>

namespace engine {

namespace {

// One matching bit of the mask is enough. A disabled behaviour does not count, so the search moves
// on to the parent.
bool HasHandler(const SceneObject& object, std::uint32_t callbacks) {
    for (const auto& component : object.components()) {
        // Only behaviours override callbacks.
        if ((component->type().callbacks & callbacks) != 0 &&
            static_cast<const Behaviour&>(*component).enabledInTree()) {
            return true;
        }
    }
    return false;
}

SceneObject* FindHandlerOf(SceneObject* start, std::uint32_t callbacks) {
    for (Transform* at = start != nullptr ? &start->transform() : nullptr; at != nullptr;
         at = at->parent()) {
        if (HasHandler(at->object(), callbacks)) {
            return &at->object();
        }
    }
    return nullptr;
}

// Searched as one mask, so an object that overrides just one of the two still becomes the hovered
// one, and enter and leave are paired on the same object.
constexpr std::uint32_t kHoverCallbacks =
    CallbackBit(Callback::OnPointerEnter) | CallbackBit(Callback::OnPointerLeave);

} // namespace

SceneObject* PointerRouter::FindHandler(SceneObject* start, Callback callback) {
    return FindHandlerOf(start, CallbackBit(callback));
}

void PointerRouter::Handle(const PointerInput& input, const HitTest& hitTest) {
    Tracked& pointer = Track(input.pointerId);
    switch (input.stage) {
    case PointerStage::Down: {
        if (pointer.down) {
            // The release went missing: end the old press where the pointer was.
            Release(pointer, hitTest(pointer.position));
        }
        pointer.button = input.button;
        // Moving before pressing keeps the jump to the press position from counting as a drag. The
        // hit is held as a Ref because the hover callbacks run in between.
        const Ref<SceneObject> hit = MoveTo(pointer, input.position, hitTest);
        Press(pointer, hit.Get());
        break;
    }
    case PointerStage::Move:
        MoveTo(pointer, input.position, hitTest);
        break;
    case PointerStage::Up: {
        const Ref<SceneObject> hit = MoveTo(pointer, input.position, hitTest);
        if (pointer.down) {
            Release(pointer, hit.Get());
        }
        // The mouse keeps its record between clicks. Forget comes last, as erasing the record ends
        // the `pointer` reference.
        if (input.pointerId != 0) {
            Forget(input.pointerId); // a lifted finger is over nothing
        }
        break;
    }
    }
}

PointerRouter::Tracked& PointerRouter::Track(int id) {
    for (Tracked& pointer : pointers_) {
        if (pointer.id == id) {
            return pointer;
        }
    }
    Tracked& added = pointers_.emplace_back();
    added.id = id;
    return added;
}

PointerEvent PointerRouter::EventOf(const Tracked& pointer, Vector2 delta) const {
    PointerEvent event;
    event.pointerId = pointer.id;
    event.position = pointer.position;
    event.pressPosition = pointer.pressPosition;
    event.delta = delta;
    event.button = pointer.button;
    event.pressed = pointer.down ? pointer.pressed.Get() : nullptr;
    event.entered = pointer.hovered.Get();
    return event;
}

Ref<SceneObject> PointerRouter::MoveTo(Tracked& pointer, Vector2 position, const HitTest& hitTest) {
    const Vector2 delta = position - pointer.position;
    pointer.position = position;
    const Ref<SceneObject> hit(hitTest(position));

    const Ref<SceneObject> over(FindHandlerOf(hit.Get(), kHoverCallbacks));
    if (over.Get() != pointer.hovered.Get()) {
        // The record is updated before the callbacks run, so in both events `entered` already
        // names the new object, or null.
        const Ref<SceneObject> left = pointer.hovered;
        pointer.hovered = over;
        const PointerEvent event = EventOf(pointer, delta);
        Deliver(left.Get(), Callback::OnPointerLeave, &Behaviour::OnPointerLeave, event);
        Deliver(over.Get(), Callback::OnPointerEnter, &Behaviour::OnPointerEnter, event);
    }
    // The drag goes to the target chosen at the press, even when the pointer is now over something
    // else.
    if (pointer.down && SqrMagnitude(delta) > 0.0f) {
        Deliver(pointer.dragTarget.Get(), Callback::OnPointerDrag, &Behaviour::OnPointerDrag,
                EventOf(pointer, delta));
    }
    return hit;
}

void PointerRouter::Press(Tracked& pointer, SceneObject* hit) {
    SceneObject* downTarget = FindHandler(hit, Callback::OnPointerDown);
    SceneObject* clickTarget = FindHandler(hit, Callback::OnPointerClick);
    pointer.down = true;
    pointer.pressPosition = pointer.position;
    // The pressed object is the one that takes the down callback, else the one that would take the
    // click, else the bare hit. Each target has its own walk, so they may be different ancestors.
    pointer.pressed = downTarget != nullptr    ? downTarget
                      : clickTarget != nullptr ? clickTarget
                                               : hit;
    pointer.dragTarget = FindHandler(hit, Callback::OnPointerDrag);
    pointer.upTarget = FindHandler(hit, Callback::OnPointerUp);
    pointer.clickTarget = clickTarget;
    Deliver(downTarget, Callback::OnPointerDown, &Behaviour::OnPointerDown,
            EventOf(pointer, Vector2::Zero()));
}

void PointerRouter::Release(Tracked& pointer, SceneObject* hit) {
    // Looked up before OnPointerUp runs, so what that callback enables or moves does not change
    // who gets the click.
    const Ref<SceneObject> clickNow(FindHandler(hit, Callback::OnPointerClick));
    // Built before the record is cleared, so the up and click events still carry the pressed
    // object.
    const PointerEvent event = EventOf(pointer, Vector2::Zero());
    released_.push_back({pointer.position, pointer.pressPosition, false, true, pointer.id == 0});
    // The targets are copied out and the record reset first, so callbacks run with the press
    // already ended.
    const Ref<SceneObject> upTarget = pointer.upTarget;
    const Ref<SceneObject> clickTarget = pointer.clickTarget;
    pointer.down = false;
    pointer.pressed = nullptr;
    pointer.dragTarget = nullptr;
    pointer.upTarget = nullptr;
    pointer.clickTarget = nullptr;

    Deliver(upTarget.Get(), Callback::OnPointerUp, &Behaviour::OnPointerUp, event);
    // Pressing on A and releasing on B sends up to A's target but clicks neither. A child hit at
    // the press and its sibling at the release still click a parent that handles both.
    if (clickNow.Get() != nullptr && clickNow.Get() == clickTarget.Get()) {
        Deliver(clickNow.Get(), Callback::OnPointerClick, &Behaviour::OnPointerClick, event);
    }
}

void PointerRouter::Forget(int id) {
    const auto found = std::find_if(pointers_.begin(), pointers_.end(),
                                    [id](const Tracked& pointer) { return pointer.id == id; });
    if (found == pointers_.end()) {
        return;
    }
    // Copied out before the erase, which invalidates `found`. Here `entered` in the event still
    // names the object being left.
    const Ref<SceneObject> left = found->hovered;
    const PointerEvent event = EventOf(*found, Vector2::Zero());
    pointers_.erase(found);
    Deliver(left.Get(), Callback::OnPointerLeave, &Behaviour::OnPointerLeave, event);
}

void PointerRouter::Deliver(SceneObject* target, Callback callback, Method method,
                            const PointerEvent& event) {
    if (target == nullptr) {
        return;
    }
    // Handles first, so a callback may add or destroy components of the target.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& component : target->components()) {
        if (component->type().Overrides(callback)) {
            receivers.emplace_back(static_cast<Behaviour*>(component.get()));
        }
    }
    for (const Ref<Behaviour>& receiver : receivers) {
        Behaviour* behaviour = receiver.Get();
        // Checked again for each receiver, since an earlier one may have disabled or destroyed it.
        if (behaviour != nullptr && behaviour->enabledInTree()) {
            world_.Guard(*behaviour, CallbackName(callback), [&] { (behaviour->*method)(event); });
        }
    }
}

std::vector<GuiPointer> PointerRouter::GuiPointers(float screenHeight) const {
    // Turns y up into y down: on a screen 600 high, y 100 becomes 500.
    const auto flip = [screenHeight](Vector2 at) { return Vector2(at.x, screenHeight - at.y); };
    std::vector<GuiPointer> pointers;
    // Releases have entries of their own, so a press and release within one frame still reach the
    // pass as a click.
    for (const GuiPointer& released : released_) {
        pointers.push_back(
            {flip(released.position), flip(released.pressPosition), false, true, released.isMouse});
    }
    for (const Tracked& pointer : pointers_) {
        // The mouse is listed even when up, for hovering; a touch only while it is down.
        if (pointer.down || pointer.id == 0) {
            pointers.push_back({flip(pointer.position), flip(pointer.pressPosition), pointer.down,
                                false, pointer.id == 0});
        }
    }
    return pointers;
}

} // namespace engine
