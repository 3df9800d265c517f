#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace Quillon::Demo {

// Walks its object over the floor with the arrow keys or W, A, S and D, facing the way it
// goes: W along `forward` (the way the level's camera looks), D to the right of it; stays
// inside the walkable area.
class Walker : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Walker>& t);

    float speed = 4.0f;                        // units a second
    engine::Vector3 forward{0.0f, 0.0f, 1.0f}; // world direction of W, flattened
    engine::Vector2 areaMin{-10.0f, -10.0f};   // x and z of the walkable area
    engine::Vector2 areaMax{10.0f, 10.0f};

    void OnFrame() override;
};

// Keeps its camera at `offset` from the first object tagged `targetTag` and looking at it,
// easing after it; looks the target up again when it is gone.
class FollowCamera : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<FollowCamera>& t);

    std::string targetTag = "Player";
    engine::Vector3 offset{0.0f, 6.0f, 8.0f};
    float lookHeight = 1.0f; // above the target's feet
    float catchUp = 4.0f;    // share of the distance closed a second

    void OnBegin() override;
    void OnAfterAnimation() override;

private:
    engine::Ref<engine::Transform> target;
    bool FindTarget();
};

// Where the level's player comes from: at creation it puts a copy of the player template at
// its own place, so the player is one reference in the scene file.
class PlayerSlot : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PlayerSlot>& t);

    engine::Ref<engine::SceneObject> player; // a template

    void OnCreate() override;
};

} // namespace Quillon::Demo
