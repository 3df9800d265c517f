#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <array>

namespace engine {

class Collider;
struct Collision;
struct ControllerHit;
struct PointerEvent;
struct AnimatorStateEvent;
class Gizmos;

// The base of the game's own components. The engine calls only the callbacks a type
// overrides; every call is guarded, so an error ends only that call.
class Behaviour : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Behaviour>& t);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerHit(const ControllerHit&) {}

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}

    virtual void OnGui() {}
    virtual void OnStateExit(const AnimatorStateEvent&) {}
    virtual void OnDrawGizmos(Gizmos&) {}

    // Runs the routine's first step at once; later steps resume after its waits.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

protected:
    void OnSwitched() override;

private:
    friend class World;
    static constexpr int kFrameLists = 3; // FixedUpdate, Update, LateUpdate
    std::array<int, kFrameLists> listSlots_{-1, -1, -1};
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool running_ = false; // enabled and active in a running scene
};

} // namespace engine
