/*
 * Holds what conditions and responses share: their registered fields, default actions and the
 * routines they start. A timed change runs as a routine whose handle is recorded on the component,
 * so that all of them can be stopped together.
 */
#include "triggerbox/component/quillon_component.h"

#include "common/math_helpers.h"

namespace Quillon::Component {

namespace {

constexpr float kSmoothness = 0.02f; // seconds between two steps of a timed change

engine::Routine TimedChange(float increment, std::function<void(float)> apply) {
    float progress = 0.0f;
    while (progress < 1.0f) {
        // With a duration of 0.08 the increment is 0.25, so 0, 0.25, 0.5 and 0.75 are applied,
        // with a wait after each.
        apply(engine::Clamp01(progress));
        progress += increment;
        co_await engine::Wait{kSmoothness};
    }
}

} // namespace

void QuillonComponent::Describe(engine::TypeBuilder<QuillonComponent>& t) {
    t.Extends<engine::Behaviour>();
    t.Private("hideShowSection", &QuillonComponent::hideShowSection);
    t.Field("deleted", &QuillonComponent::deleted);
    t.Field("showWarnings", &QuillonComponent::showWarnings);
    t.Field("duration", &QuillonComponent::duration);
}

bool QuillonComponent::ExecuteAction(engine::SceneObject*) {
    return false;
}

void QuillonComponent::EndComponentCoroutine() {
    // Goes from the back, so erasing an entry does not shift those still to be visited. Empty
    // handles are dropped without a stop.
    for (std::size_t i = activeCoroutines.size(); i-- > 0;) {
        if (activeCoroutines[i]) {
            StopRoutine(activeCoroutines[i]);
        }
        activeCoroutines.erase(activeCoroutines.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

engine::RoutineHandle QuillonComponent::StartComponentRoutine(engine::Routine routine) {
    const engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // EndComponentCoroutine stops only what is listed here, so a routine started directly through
    // StartRoutine would escape it.
    activeCoroutines.push_back(handle);
    return handle;
}

engine::RoutineHandle QuillonComponent::StartTimedChange(float duration,
                                                         std::function<void(float)> apply) {
    // The duration must be above 0. A zero makes the increment infinite, and the routine would end
    // after applying progress 0 alone.
    return StartComponentRoutine(TimedChange(kSmoothness / duration, std::move(apply)));
}

void ConditionComponent::Describe(engine::TypeBuilder<ConditionComponent>& t) {
    t.Extends<QuillonComponent>();
}

void ResponseComponent::Describe(engine::TypeBuilder<ResponseComponent>& t) {
    t.Extends<QuillonComponent>();
}

} // namespace Quillon::Component
