#pragma once

#include "arena/libs/arena_instances.h"
#include "arena/libs/common.h"
#include "arena/libs/kept_turn.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

#include <string>

namespace engine {
class Animator;
class SphereCollider;
} // namespace engine

class SceneController;
class UnitItemAIHelperCtrl;
class UnitItemUICtrl;

// One arena unit: its parameters and state, movement with wall sliding, aiming, target
// search, shooting, hits, death and respawn, and the count of grass patches it stands in.
class UnitItemBaseCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<UnitItemBaseCtrl>& t);

    engine::Ref<engine::SceneObject> Bullet;
    engine::Ref<engine::SceneObject> AttackParticle;
    engine::Ref<engine::SceneObject> KillParticle;
    engine::Ref<engine::SceneObject> UnitItemUI;
    engine::Ref<UnitItemAIHelperCtrl> aiHelper;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::SceneObject> Model;
    engine::Ref<engine::Transform> AttackRangeComponent;
    engine::Ref<engine::SphereCollider> GrassDetectingCollider;
    engine::Ref<engine::SceneObject> UIContainer;
    int instanceId = 0;
    bool isOurTeam = false;
    bool isKilled = false;
    std::string playerName;
    float speed = 2.0f;
    float attackRange = 4.0f;
    float healthPoints = 10.0f;
    float hitPoints = 2.0f;
    float reloadTime = 1.0f;
    float currentHealth = 0.0f;
    bool isInsideGrass = false;

    void SetData(float posX, float posZ, bool isOurTeam);
    void SetState(Common::State state);
    void SetPosition(float posX, float posZ);
    void LookAt(engine::Vector3 direction);
    void Move(engine::Vector3 moveVector);
    void StopMove();
    void Aim(engine::Vector3 directionVector);
    void StopAim();
    void Attack();
    UnitItemBaseCtrl* GetNearestEnemy();
    void ShootBullet();

    void OnReceiveHit(float hitPoints);
    void Kill();
    void PlayKillParticle();
    void Respawn();
    void HideUnit(bool isTrue);

    void OnUnitEnterGrass();
    void OnUnitExitGrass();

    void OnContactStay(const engine::Contact& contact) override;
    void OnContactLeave(const engine::Contact& contact) override;

    const engine::Ref<UnitItemUICtrl>& itemUI() const { return _itemUI; }
    bool isMoving() const { return _isMoving; }
    Common::State currentState() const { return _currentState; }
    engine::Vector3 aimDirection() const { return _aimDirectionVector; }
    int grassEnterCounter() const { return _grassEnterCounter; }

private:
    engine::Routine _StopAttack();
    // The first object hit along the line of fire within reach, when it is tagged as an
    // obstacle. The target search looks without limit: an obstacle at any distance blocks it.
    bool FindObstacle(float reach, float& distance) const;
    bool IsLineOfFireBlocked() const;
    // attackRange, or less when an obstacle stands nearer along the line of fire.
    float RangeInLineOfFire() const;
    // The enemy the search settles on before it looks along the line of fire.
    UnitItemBaseCtrl* NearestCandidate();
    // Whether a look along the direction would set nothing.
    bool Faces(engine::Vector3 direction) const;

    engine::Ref<UnitItemUICtrl> _itemUI;
    bool _isMoving = false;
    Common::State _currentState = Common::State::IDLE;
    bool _isCollidingWithObstacle = false;
    engine::Vector3 _collisionVector;
    int _grassEnterCounter = 0;
    engine::Vector3 _aimDirectionVector{0.0f, 0.0f, 1.0f};
    float _lastShootedTime = 0.0f;
    RememberedInstance<SceneController> _scene;
    engine::Vector3 _lookDirection; // the one the kept turn looks along
    KeptTurn _lookTurn;
};
