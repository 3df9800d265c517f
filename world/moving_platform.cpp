/*
 * Moves a platform between its two ends with one flag and one timer. Each physics step first
 * checks for an arrival, then advances the timer, and moves only once the timer has reached the
 * waiting time. The flag names the end last reached, so it also decides which way to go.
 */
#include "world/moving_platform.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

constexpr float kArrivalDistance = 0.01f;
// A waiting time of 1 therefore lasts about 50 steps.
constexpr float kWaitPerStep = 0.02f; // added each physics step, whatever the step's length

} // namespace

void MovingPlatform::Movement::Describe(engine::RecordBuilder<Movement>& r) {
    r.Field("startPosition", &Movement::startPosition);
    r.Field("endPosition", &Movement::endPosition);
    r.Field("movementSpeed", &Movement::movementSpeed);
    r.Field("waitingTimeBeforeMoving", &Movement::waitingTimeBeforeMoving);
    r.Field("startMovingImmediately", &Movement::startMovingImmediately);
}

void MovingPlatform::Rotation::Describe(engine::RecordBuilder<Rotation>& r) {
    r.Field("rotationDirection", &Rotation::rotationDirection);
    r.Field("onlyRotateWhenMoving", &Rotation::onlyRotateWhenMoving);
}

void MovingPlatform::Describe(engine::TypeBuilder<MovingPlatform>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("movement", &MovingPlatform::movement);
    t.Field("rotation", &MovingPlatform::rotation);
    t.Private("atStart", &MovingPlatform::atStart);
    t.Private("waitingTimer", &MovingPlatform::waitingTimer);
}

void MovingPlatform::OnBegin() {
    transform().SetLocalPosition(movement.startPosition);
    // Set here so that the first arrival check does not take the starting position for a new
    // arrival and clear the timer filled below.
    atStart = true;
    if (movement.startMovingImmediately) {
        waitingTimer = movement.waitingTimeBeforeMoving;
    }
}

void MovingPlatform::OnPhysicsStep() {
    // Must run before the timer test: on arrival it zeroes the timer, so the platform starts its
    // rest in this same step.
    NoteArrival();
    waitingTimer += kWaitPerStep;

    if (waitingTimer >= movement.waitingTimeBeforeMoving) {
        const engine::Vector3 goal = atStart ? movement.endPosition : movement.startPosition;
        const float step = movement.movementSpeed * world().clock.frameTime();
        transform().SetLocalPosition(engine::MoveTowards(transform().localPosition(), goal, step));
        if (rotation.onlyRotateWhenMoving) {
            transform().Rotate(rotation.rotationDirection);
        }
    }
    // Without the restriction the spin goes on during rests as well. The two tests exclude each
    // other, so a step never turns the platform twice.
    if (!rotation.onlyRotateWhenMoving) {
        transform().Rotate(rotation.rotationDirection);
    }
}

// The start is tested first, so it wins when both ends are within reach.
void MovingPlatform::NoteArrival() {
    const engine::Vector3 here = transform().localPosition();
    if (engine::Distance(here, movement.startPosition) <= kArrivalDistance) {
        // Only a change of end clears the timer. Clearing it whenever the platform is near the
        // start would hold it there for good, as the wait could never fill up.
        if (!atStart) {
            waitingTimer = 0.0f;
            atStart = true;
        }
    } else if (engine::Distance(here, movement.endPosition) <= kArrivalDistance && atStart) {
        waitingTimer = 0.0f;
        atStart = false;
    }
}
