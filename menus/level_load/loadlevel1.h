#pragma once

#include "engine/core/behaviour.h"

#include <string>

// A level exit that loads its scene as soon as the player is inside its trigger volume.
class Loadlevel1 : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Loadlevel1>& t);

    std::string levelToLoad;

    void OnOverlapStay(engine::Collider& other) override;

private:
    bool _reportedUnknown = false;
};
