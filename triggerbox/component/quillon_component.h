#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/scene/validatable.h"

#include <functional>
#include <vector>

namespace Quillon::Component {

// The base through which a trigger box drives its conditions and responses. Conditions answer
// whether they hold this frame; responses act, possibly over `duration` seconds.
class QuillonComponent : public engine::Behaviour, public engine::Validatable {
public:
    static void Describe(engine::TypeBuilder<QuillonComponent>& t);

    bool deleted = false;     // designer tool only
    bool showWarnings = true; // designer tool only
    float duration = 0.0f;    // seconds of a timed change; 0 applies at once

    // Whether the trigger box hands the entering object to ExecuteAction; true exactly for
    // the components that act on it.
    virtual bool requiresCollisionObjectData() const { return false; }

    virtual void OnAwake() {}
    virtual void ResetComponent() {}
    virtual bool ExecuteAction() { return false; }
    virtual bool ExecuteAction(engine::SceneObject* collidingObject);
    // Designer-time checks; `game validate` runs them, the game never does.
    virtual void Validation(engine::ValidationReport&) const {}
    void Validate(engine::ValidationReport& report) const final { Validation(report); }

    // Stops every routine this component started through StartComponentRoutine.
    void EndComponentCoroutine();
    std::size_t activeCoroutineCount() const { return activeCoroutines.size(); }

protected:
    engine::RoutineHandle StartComponentRoutine(engine::Routine routine);

    // Applies `apply` for a progress from 0 towards 1 in steps of 0.02 / duration every 0.02 s
    // of game time. The progress adds up in single precision and the routine ends once it
    // reaches 1 without applying it, so the end value itself is never applied.
    engine::RoutineHandle StartTimedChange(float duration, std::function<void(float)> apply);

    bool hideShowSection = true; // designer tool only
    std::vector<engine::RoutineHandle> activeCoroutines;
};

// Every concrete condition derives from this one; the component menus list them by it.
class ConditionComponent : public QuillonComponent {
public:
    static void Describe(engine::TypeBuilder<ConditionComponent>& t);
};

// Every concrete response derives from this one.
class ResponseComponent : public QuillonComponent {
public:
    static void Describe(engine::TypeBuilder<ResponseComponent>& t);
};

} // namespace Quillon::Component
