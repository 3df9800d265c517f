#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

// A weapon lying in the level: the player walking into it is told "WeaponsType" 0, up the
// hierarchy from Player, and the pickup goes.
class Weapon1 : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Weapon1>& t);

    engine::Ref<engine::SceneObject> Player; // where the message starts

    void OnOverlapEnter(engine::Collider& other) override;
};
