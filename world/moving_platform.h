#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

// Shuttles its object between two local positions, resting at each end, and can spin it. The
// rest is counted in physics steps of 0.02, not in measured time.
class MovingPlatform : public engine::Behaviour {
public:
    struct Movement {
        static void Describe(engine::RecordBuilder<Movement>& r);

        engine::Vector3 startPosition;        // in the parent's axes
        engine::Vector3 endPosition;          // in the parent's axes
        float movementSpeed = 3.0f;           // local units per second
        float waitingTimeBeforeMoving = 1.0f; // at each end, 0.02 a physics step
        bool startMovingImmediately = true;
    };

    struct Rotation {
        static void Describe(engine::RecordBuilder<Rotation>& r);

        engine::Vector3 rotationDirection; // degrees about the own axes, each physics step
        bool onlyRotateWhenMoving = false;
    };

    static void Describe(engine::TypeBuilder<MovingPlatform>& t);

    Movement movement;
    Rotation rotation;

    void OnBegin() override;
    void OnPhysicsStep() override;

private:
    void NoteArrival();

    bool atStart = false;
    float waitingTimer = 0.0f;
};
