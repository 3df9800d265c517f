#pragma once

#include "engine/core/behaviour.h"

// A pad of a paired link: the player entering it is put on the partner pad, which is marked so
// that the arrival does not send the player straight back. Leaving a pad clears its mark.
class Teleport : public engine::Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player"; // the only objects pads send, of both kinds

    static void Describe(engine::TypeBuilder<Teleport>& t);

    bool teleported = false; // the player has just been sent here
    engine::Ref<Teleport> target;

    void OnOverlapEnter(engine::Collider& other) override;
    void OnOverlapLeave(engine::Collider& other) override;
};
