#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <array>

namespace engine {

class Collider;
struct Contact;
struct ControllerHit;
struct PointerEvent;
struct AnimatorStateEvent;
class Gizmos;

// The base of the game's own components. The engine calls only the callbacks a type
// overrides; every call is guarded, so an error ends only that call.
class Behaviour : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Behaviour>& t);

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnBegin() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterAnimation() {}
    virtual void OnDeactivate() {}
    virtual void OnRemove() {}

    virtual void OnOverlapEnter(Collider&) {}
    virtual void OnOverlapStay(Collider&) {}
    virtual void OnOverlapLeave(Collider&) {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactLeave(const Contact&) {}
    virtual void OnControllerHit(const ControllerHit&) {}

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerLeave(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}

    virtual void OnImmediateUi() {}
    virtual void OnGizmos(Gizmos&) {}

    // Runs the routine's first step at once; later steps resume after its waits.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

private:
    friend class World;
    void OnSwitched() final;
    static constexpr int kFrameLists = 4; // OnPhysicsStep, OnFrame, OnAfterAnimation, OnImmediateUi
    std::array<int, kFrameLists> listSlots_{-1, -1, -1, -1};
    bool created_ = false;
    bool begun_ = false;
    bool beginQueued_ = false;
    bool running_ = false; // enabled and active in a running scene
};

// A behaviour that an animator graph names in its states: told each time the animator on
// its object or above leaves such a state.
class StateBehaviour : public Behaviour {
public:
    static void Describe(TypeBuilder<StateBehaviour>& t);

    virtual void OnStateLeave(const AnimatorStateEvent&) {}
};

} // namespace engine
