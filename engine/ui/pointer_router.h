#pragma once

#include "common/vector2.h"
#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "engine/ui/gui.h"
#include "engine/ui/pointer_event.h"

#include <functional>
#include <vector>

namespace engine {

class Behaviour;
class SceneObject;
class World;

enum class PointerStage { Down, Move, Up };

// One step of one pointer: id 0 is the mouse, touches count from 1; screen pixels, origin
// bottom left.
struct PointerInput {
    int pointerId = 0;
    PointerStage stage = PointerStage::Move;
    Vector2 position;
    int button = 0;
};

// Turns pointer steps into behaviour callbacks. Each pointer is followed on its own: what it
// is over (enter and exit), what got its press (drag and release go there), and whether the
// release ends on the object that would take a click there too.
class PointerRouter {
public:
    // The topmost object hit at a screen position, or null.
    using HitTest = std::function<SceneObject*(Vector2)>;

    explicit PointerRouter(World& world) : world_(world) {}

    void Handle(const PointerInput& input, const HitTest& hitTest);
    // Forgets the releases of the previous frame.
    void BeginFrame() { released_.clear(); }
    // This frame's pointers for the immediate-mode pass, measured from the top left.
    std::vector<GuiPointer> GuiPointers(float screenHeight) const;

    // The first object, from `start` up through its ancestors, with an enabled behaviour that
    // takes the callback.
    static SceneObject* FindHandler(SceneObject* start, Callback callback);

private:
    struct Tracked {
        int id = 0;
        int button = 0;
        Vector2 position;
        Vector2 pressPosition;
        bool down = false;
        Ref<SceneObject> hovered;
        Ref<SceneObject> pressed;
        Ref<SceneObject> dragTarget;
        Ref<SceneObject> upTarget;
        Ref<SceneObject> clickTarget;
    };
    using Method = void (Behaviour::*)(const PointerEvent&);

    Tracked& Track(int id);
    Ref<SceneObject> MoveTo(Tracked& pointer, Vector2 position, const HitTest& hitTest);
    void Press(Tracked& pointer, SceneObject* hit);
    void Release(Tracked& pointer, SceneObject* hit);
    void Forget(int id);
    PointerEvent EventOf(const Tracked& pointer, Vector2 delta) const;
    void Deliver(SceneObject* target, Callback callback, Method method, const PointerEvent& event);

    World& world_;
    std::vector<Tracked> pointers_;
    std::vector<GuiPointer> released_;
};

} // namespace engine
