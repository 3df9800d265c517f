#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

// A shot in flight: moves straight on at constant speed and damages the first enemy unit
// whose root collider enters its trigger volume.
class BulletCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<BulletCtrl>& t);

    void SetData(engine::Vector3 moveDirection, float velocity, float maxDistance, float hitPoints,
                 bool isOurTeam);

    void OnFrame() override;
    void OnOverlapEnter(engine::Collider& other) override;

    engine::Ref<engine::SceneObject> HitParticle; // played where an enemy is hit; may be empty

private:
    bool _isOurTeam = false;
    float _hitPoints = 0.0f;
    float _velocity = 0.0f;
    engine::Vector3 _moveDirection;
    float _maxDistance = 0.0f;
    bool _isStarted = false;
};
