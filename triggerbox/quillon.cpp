/*
 * Runs a trigger box as a small state machine built on two flags. An accepted entrant, or OnBegin
 * when the entry check is off, sets triggered; OnFrame then tests the conditions, adds up the time
 * they hold and starts ConditionsMet. That routine sets responsesExecuting, which keeps OnFrame
 * from starting a second run, fires the responses and applies the after-trigger option. Only
 * DoNothing and the exit responses clear both the timer and responsesExecuting for another run.
 * Component lists are walked from the last entry, so a missing component can be erased during the
 * walk.
 */
#include "triggerbox/quillon.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/gizmos.h"

#include <string_view>

namespace Quillon {

namespace {

// Whether `tag` is one of the comma-separated pieces; pieces are not trimmed, and an empty
// piece (a trailing comma) matches nothing, not even an object whose tag is empty.
bool TagListHas(std::string_view tags, const std::string& tag) {
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = tags.find(',', start);
        // For "Player,Enemy," the pieces are "Player", "Enemy" and an empty one. On the last piece
        // comma is npos, and the oversized count is cut to what remains; after a trailing comma
        // start equals the size, which substr accepts.
        const std::string_view piece = tags.substr(start, comma - start);
        if (!piece.empty() && piece == tag) {
            return true;
        }
        if (comma == std::string_view::npos) {
            return false;
        }
        start = comma + 1;
    }
}

} // namespace

void Quillon::Describe(engine::TypeBuilder<Quillon>& t) {
    t.Extends<engine::Behaviour>();
    t.State(&Quillon::DescribeState);
    t.Field("conditions", &Quillon::conditions);
    t.Field("responses", &Quillon::responses);
    t.Field("exitResponses", &Quillon::exitResponses);
    t.Field("showBaseOptions", &Quillon::showBaseOptions);
    t.Field("debugTriggerBox", &Quillon::debugTriggerBox);
    t.Field("hideWarnings", &Quillon::hideWarnings);
    t.Field("disableEntryCheck", &Quillon::disableEntryCheck);
    t.Field("triggerTags", &Quillon::triggerTags);
    t.Field("canWander", &Quillon::canWander);
    t.Field("triggerboxColour", &Quillon::triggerboxColour);
    t.Field("afterTrigger", &Quillon::afterTrigger);
    t.Field("triggerFollow", &Quillon::triggerFollow);
    t.Field("conditionTime", &Quillon::conditionTime);
    t.Field("followTransform", &Quillon::followTransform);
    t.Field("followTransformName", &Quillon::followTransformName);
    // The run state is described too; the collider reference and the failed condition are not, as
    // they are found again during drawing or set anew each frame.
    t.Private("triggered", &Quillon::triggered);
    t.Private("responsesExecuting", &Quillon::responsesExecuting);
    t.Private("conditionTimer", &Quillon::conditionTimer);
    t.Private("collidingObject", &Quillon::collidingObject);
}

void Quillon::OnBegin() {
    if (disableEntryCheck) {
        // With no entry to wait for, the box is armed from the start. OnFrame never calls Follow
        // for such a box, so the follow target is not looked up either.
        triggered = true;
    } else if (!followTransformName.empty()) {
        engine::SceneObject* found = world().FindByName(followTransformName);
        if (found != nullptr) {
            // A name that is found takes the place of any transform set directly.
            followTransform = &found->transform();
        } else {
            world().log.Warning("Unable to find game object" + followTransformName +
                                " for Trigger Follow. Reverting to static.");
            triggerFollow = TriggerFollow::Static;
        }
    }
    for (ComponentRefs* list : {&conditions, &responses}) {
        const char* listName = list == &conditions ? "conditions" : "responses";
        // Erasing entry i shifts only the entries after it, which this walk has already passed.
        for (std::size_t i = list->size(); i-- > 0;) {
            if (auto* component = LiveOrDrop(*list, i, listName)) {
                world().Guard(*component, "OnAwake", [component] { component->OnAwake(); });
            }
        }
    }
}

void Quillon::OnFrame() {
    if (!disableEntryCheck) {
        Follow();
    }
    // Cleared before the early return, so a box that tests nothing this frame reports no stale
    // failure.
    failedConditionType = nullptr;
    if (!triggered || responsesExecuting) {
        return;
    }
    // The order matters: the timer advances only on frames where every condition holds. A failing
    // frame pauses it without setting it back, which makes conditionTime a total and not an
    // unbroken stretch.
    if (EvaluateConditions() && CheckConditionTimer()) {
        StartRoutine(ConditionsMet());
    }
}

// Leaves the box where it is when there is no main camera or the followed transform is gone.
void Quillon::Follow() {
    if (triggerFollow == TriggerFollow::FollowMainCamera) {
        if (const engine::Camera* camera = engine::Camera::Main(world())) {
            transform().SetPosition(camera->transform().position());
        }
    } else if (triggerFollow == TriggerFollow::FollowTransform && followTransform) {
        transform().SetPosition(followTransform->position());
    }
}

bool Quillon::EvaluateConditions() {
    for (std::size_t i = conditions.size(); i-- > 0;) {
        auto* condition = LiveOrDrop(conditions, i, "conditions");
        // A dropped condition counts as met, and an empty list passes. The first failure ends the
        // walk, so conditions nearer the front are not executed on that frame.
        if (condition != nullptr && !Execute(*condition)) {
            failedConditionType = &condition->type();
            failedConditionIndex = i;
            return false;
        }
    }
    return true;
}

bool Quillon::Execute(::Quillon::Component::QuillonComponent& component) {
    // Stays false unless the action returns a value, so a condition that does not finish counts as
    // not met.
    bool result = false;
    world().Guard(component, "ExecuteAction", [&] {
        // Only components that ask for it get the entrant, which may be null, for instance when
        // the entry check is off.
        result = component.requiresCollisionObjectData()
                     ? component.ExecuteAction(collidingObject.Get())
                     : component.ExecuteAction();
    });
    return result;
}

void Quillon::DropMissing(ComponentRefs& list, std::size_t index, const char* listName) {
    // Shifts later entries down, so a caller looping over the list must go from the back.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    world().log.Warning("'" + object().Path() + "': a trigger-box component in its " + listName +
                        " is missing and was taken off the list");
}

void Quillon::OnOverlapEnter(engine::Collider& other) {
    if (disableEntryCheck) {
        return;
    }
    if (triggerTags.empty() || TagListHas(triggerTags, other.object().tag)) {
        triggered = true;
        // The latest accepted entrant replaces the one before it, and OnOverlapLeave listens to
        // that one alone: after A and then B enter, A leaving changes nothing.
        collidingObject = &other.object();
    }
}

void Quillon::OnOverlapLeave(engine::Collider& other) {
    if (collidingObject != &other.object()) {
        return;
    }
    if (afterTrigger == AfterTriggerOptions::ExecuteExitResponses) {
        // True from the start of the run until OnExitResponses clears it, so the exit responses
        // follow only a box that has fired. canWander matters only for the other options.
        if (responsesExecuting) {
            OnExitResponses();
        }
    } else if (!canWander) {
        triggered = false;
    }
}

engine::Routine Quillon::ConditionsMet() {
    responsesExecuting = true;
    if (debugTriggerBox) {
        world().log.Info(object().name + " has been triggered!");
    }
    if (afterTrigger == AfterTriggerOptions::ExecuteExitResponses) {
        // Ends exit responses that may still be going from an earlier visit before the responses
        // start.
        for (std::size_t i = exitResponses.size(); i-- > 0;) {
            if (exitResponses[i]) {
                exitResponses[i]->EndComponentCoroutine();
            }
        }
    }
    float longest = 0.0f;
    for (std::size_t i = responses.size(); i-- > 0;) {
        // Held as a Ref and tested again after Execute, because a response may destroy its own
        // component; its duration is read only if it survived.
        const engine::Ref<::Quillon::Component::QuillonComponent> response =
            LiveOrDrop(responses, i, "responses");
        if (!response) {
            continue;
        }
        Execute(*response);
        if (response && response->duration > longest) {
            // All responses start in one pass, so the wait is the longest duration and not the
            // sum: 2 s and 5 s give 5 s.
            longest = response->duration;
        }
    }

    switch (afterTrigger) {
    case AfterTriggerOptions::SetInactive:
        co_await engine::Wait{longest};
        object().SetActive(false);
        break;
    case AfterTriggerOptions::DestroyTriggerBox:
        co_await engine::Wait{longest};
        world().Destroy(&object());
        break;
    case AfterTriggerOptions::DestroyParent:
        co_await engine::Wait{longest};
        if (engine::Transform* parent = transform().parent()) {
            world().Destroy(&parent->object());
        }
        break;
    case AfterTriggerOptions::DoNothing:
        // Gets ready for another run without waiting for durations. With the entry check off,
        // triggered stays true and the conditions are tested again; otherwise a new entry is
        // needed.
        conditionTimer = 0.0f;
        responsesExecuting = false;
        if (!disableEntryCheck) {
            triggered = false;
        }
        ResetAll();
        break;
    case AfterTriggerOptions::ExecuteExitResponses:
        // responsesExecuting is left true on purpose here: it blocks further runs and tells
        // OnOverlapLeave that there is something to undo.
        break;
    }
}

void Quillon::ResetAll() {
    for (ComponentRefs* list : {&conditions, &responses}) {
        for (const auto& component : *list) {
            if (component) {
                component->ResetComponent();
            }
        }
    }
}

void Quillon::OnExitResponses() {
    // Running responses are ended before the reset, so that they cannot go on changing what it
    // restores. The exit responses come next, and the flags are cleared last, after which a new
    // entry is needed to arm the box.
    for (std::size_t i = responses.size(); i-- > 0;) {
        if (responses[i]) {
            responses[i]->EndComponentCoroutine();
        }
    }
    for (ComponentRefs* list : {&responses, &conditions}) {
        for (std::size_t i = list->size(); i-- > 0;) {
            if ((*list)[i]) {
                (*list)[i]->ResetComponent();
            }
        }
    }
    for (std::size_t i = exitResponses.size(); i-- > 0;) {
        if (exitResponses[i]) {
            Execute(*exitResponses[i]);
        }
    }
    triggered = false;
    responsesExecuting = false;
    conditionTimer = 0.0f;
}

bool Quillon::CheckConditionTimer() {
    // Tested before adding, so a conditionTime of 0 passes at once, while 0.5 with frames of 0.25
    // s passes on the third call. Each failing call adds a frame's time, so call it at most once a
    // frame.
    if (conditionTimer >= conditionTime) {
        return true;
    }
    conditionTimer += world().clock.frameTime();
    return false;
}

void Quillon::OnGizmos(engine::Gizmos& gizmos) {
    gizmos.color = triggerboxColour;
    if (disableEntryCheck) {
        return;
    }
    if (!boxCollider) {
        boxCollider = Get<engine::Collider>();
    }
    if (boxCollider) {
        const engine::Bounds bounds = boxCollider->bounds();
        // Extents are half sizes, so they are doubled to give the full box.
        gizmos.Box(bounds.center, bounds.extents * 2.0f);
    }
}

nlohmann::json Quillon::DescribeState(const Quillon& box, engine::FieldWriter&) {
    // triggered is looked at first, so a box whose entrant left while its responses run reads
    // "waiting", not "executing".
    const char* state = !box.triggered ? "waiting" : box.responsesExecuting ? "executing" : "armed";
    const engine::SceneObject* entrant = box.collidingObject.Get();
    return {
        {"state", state},
        {"conditionTimer", box.conditionTimer},
        {"collidingObject", entrant != nullptr ? nlohmann::json(entrant->Path()) : nullptr},
        {"failedThisFrame", box.failedConditionType == nullptr
                                ? nlohmann::json(nullptr)
                                : nlohmann::json(box.failedConditionType->name + " (condition " +
                                                 std::to_string(box.failedConditionIndex) + ")")}};
}

} // namespace Quillon
