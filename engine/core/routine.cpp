/*
 * Runs coroutines in steps, each from one suspension to the next. An awaited Wait or NextFrame
 * writes the wake time and frame into the coroutine's promise, and ResumeDue, once a frame, steps
 * the entries whose two conditions are met. Ending or stopping a routine only marks its entry;
 * Sweep later destroys the frame and drops the entry. Entries therefore keep their indices while
 * any routine is on the call stack.
 */
#include "engine/core/routine.h"

#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void Wait::await_suspend(Routine::Coroutine coroutine) const {
    Routine::promise_type& promise = coroutine.promise();
    // Both conditions must hold: Wait{0.5} awaited at time 2.0 in frame 10 resumes from frame 11
    // on, once the time reaches 2.5. With zero seconds the frame condition still delays it by one
    // frame.
    promise.wakeTime = promise.world->clock.preciseGameTime() + seconds;
    promise.wakeFrame = promise.world->clock.frameCount() + 1;
}

void NextFrame::await_suspend(Routine::Coroutine coroutine) const {
    Routine::promise_type& promise = coroutine.promise();
    promise.wakeTime = 0.0;
    promise.wakeFrame = promise.world->clock.frameCount() + 1;
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) {
        entry.coroutine.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Coroutine coroutine = routine.Release();
    // Set before the first step, because the awaiters read the clock through the promise's world.
    coroutine.promise().world = &world_;
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, coroutine, &owner});
    // The first step runs right here, up to the first suspension, so the routine may already have
    // ended when its handle is returned.
    Step(entries_.size() - 1);
    return {id};
}

bool RoutineScheduler::Step(std::size_t index) {
    // Copied out of the entry, since a routine started during the step can grow the vector and
    // move the entries.
    Routine::Coroutine coroutine = entries_[index].coroutine;
    Behaviour* owner = entries_[index].owner;
    entries_[index].resuming = true;
    world_.Guard(*owner, "routine", [&] { coroutine.resume(); });
    // The step may have started routines, so the entry is looked up again.
    Entry& entry = entries_[index];
    entry.resuming = false;
    // The promise catches what the coroutine body throws, so it does not come out of resume and
    // has to be reported from here.
    if (coroutine.promise().error) {
        try {
            std::rethrow_exception(coroutine.promise().error);
        } catch (const std::exception& error) {
            world_.ReportError(owner, "routine", error.what());
        } catch (...) {
            world_.ReportError(owner, "routine", "unknown error");
        }
        entry.stopped = true;
    }
    if (coroutine.done()) {
        entry.stopped = true;
    }
    if (entry.stopped) {
        sweepNeeded_ = true;
    }
    return !entry.stopped;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    for (Entry& entry : entries_) {
        if (entry.id == routine.id) {
            entry.stopped = true;
            sweepNeeded_ = true;
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == &owner) {
            entry.stopped = true;
            sweepNeeded_ = true;
        }
    }
    // Frees the frames at once, unless some routine is mid-step; then the marks stay and a later
    // sweep frees them.
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.id == routine.id && !entry.stopped;
    });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.stopped; }));
}

void RoutineScheduler::ResumeDue() {
    const double now = world_.clock.preciseGameTime();
    const long long frame = world_.clock.frameCount();
    // Routines started during this pass land past count; they have already had their first step in
    // Start.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (entry.stopped) {
            continue;
        }
        const Routine::promise_type& promise = entry.coroutine.promise();
        if (frame >= promise.wakeFrame && now >= promise.wakeTime) {
            Step(i);
        }
    }
    Sweep();
}

// Frees the frames of ended routines, except those still on the call stack.
void RoutineScheduler::Sweep() {
    if (!sweepNeeded_) {
        return;
    }
    // Destroying a coroutine that is still executing is undefined behaviour, and erasing entries
    // would shift the index Step is using. sweepNeeded_ stays set, so a later call does the work.
    if (std::any_of(entries_.begin(), entries_.end(),
                    [](const Entry& entry) { return entry.resuming; })) {
        return;
    }
    sweepNeeded_ = false;
    auto kept = std::remove_if(entries_.begin(), entries_.end(), [](Entry& entry) {
        if (entry.stopped) {
            entry.coroutine.destroy();
            return true;
        }
        return false;
    });
    entries_.erase(kept, entries_.end());
}

} // namespace engine
