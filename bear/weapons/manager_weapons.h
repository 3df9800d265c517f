#pragma once

#include "engine/core/behaviour.h"

// Somewhere up the player's hierarchy: shows the weapon it keeps ready, its first child, when
// told weapon type 0.
class ManagerWeapons : public engine::Behaviour {
public:
    static constexpr const char* kWeaponsTypeMessage = "WeaponsType";

    static void Describe(engine::TypeBuilder<ManagerWeapons>& t);

    void WeaponsType(int type);
};
