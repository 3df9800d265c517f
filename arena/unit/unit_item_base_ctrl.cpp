#include "arena/unit/unit_item_base_ctrl.h"

#include "arena/libs/utils.h"
#include "arena/scene/scene_controller.h"
#include "arena/scene/stage_item_ctrl.h"
#include "arena/unit/ai/unit_item_ai_helper_ctrl.h"
#include "arena/unit/bullets/bullet_ctrl.h"
#include "arena/unit/ui/unit_item_ui_ctrl.h"
#include "arena/unit/wall_slide.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

const std::string kObstacleTag = "Obstacle"; // built once: the search tests it every frame
const engine::Vector3 kMuzzleOffset{0.0f, 0.5f, 0.0f}; // shots leave half a unit above the feet
constexpr float kBulletVelocity = 30.0f;               // world units per second
constexpr float kMuzzleEffectSpeed = 20.0f;            // the effect lasts range / 20 seconds
constexpr float kStopAttackDelay = 0.5f;               // seconds of game time after a shot
constexpr float kSearchRange = 7.0f;                   // exclusive, world units
constexpr float kSearchRangeInGrass = 2.0f;            // inclusive, world units
constexpr float kEnemyGrassSphereRadius = 0.1f;
// World units the range ray reaches past attackRange: far more than the rounding between a
// hit's length along the ray and its measured distance, so it finds the hits that matter.
constexpr float kRangeRayMargin = 1.0f;

const char* TriggerOf(Common::State state) {
    switch (state) {
    case Common::State::ATTACK:
        return "attack";
    case Common::State::RUN:
        return "run";
    case Common::State::IDLE:
        return "idle";
    case Common::State::DESTROYED:
        break;
    }
    return nullptr;
}

} // namespace

void UnitItemBaseCtrl::Describe(engine::TypeBuilder<UnitItemBaseCtrl>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("Bullet", &UnitItemBaseCtrl::Bullet);
    t.Field("AttackParticle", &UnitItemBaseCtrl::AttackParticle);
    t.Field("KillParticle", &UnitItemBaseCtrl::KillParticle);
    t.Field("UnitItemUI", &UnitItemBaseCtrl::UnitItemUI);
    t.Field("aiHelper", &UnitItemBaseCtrl::aiHelper);
    t.Field("Animator", &UnitItemBaseCtrl::Animator);
    t.Field("Model", &UnitItemBaseCtrl::Model);
    t.Field("AttackRangeComponent", &UnitItemBaseCtrl::AttackRangeComponent);
    t.Field("GrassDetectingCollider", &UnitItemBaseCtrl::GrassDetectingCollider);
    t.Field("UIContainer", &UnitItemBaseCtrl::UIContainer);
    t.Field("instanceId", &UnitItemBaseCtrl::instanceId);
    t.Field("isOurTeam", &UnitItemBaseCtrl::isOurTeam);
    t.Field("isKilled", &UnitItemBaseCtrl::isKilled);
    t.Field("playerName", &UnitItemBaseCtrl::playerName);
    t.Field("speed", &UnitItemBaseCtrl::speed);
    t.Field("attackRange", &UnitItemBaseCtrl::attackRange);
    t.Field("healthPoints", &UnitItemBaseCtrl::healthPoints);
    t.Field("hitPoints", &UnitItemBaseCtrl::hitPoints);
    t.Field("reloadTime", &UnitItemBaseCtrl::reloadTime);
    t.Field("currentHealth", &UnitItemBaseCtrl::currentHealth);
    t.Field("isInsideGrass", &UnitItemBaseCtrl::isInsideGrass);
    t.Private("_itemUI", &UnitItemBaseCtrl::_itemUI);
    t.Private("_isMoving", &UnitItemBaseCtrl::_isMoving);
    t.Private("_currentState", &UnitItemBaseCtrl::_currentState);
    t.Private("_isCollidingWithObstacle", &UnitItemBaseCtrl::_isCollidingWithObstacle);
    t.Private("_collisionVector", &UnitItemBaseCtrl::_collisionVector);
    t.Private("_grassEnterCounter", &UnitItemBaseCtrl::_grassEnterCounter);
    t.Private("_aimDirectionVector", &UnitItemBaseCtrl::_aimDirectionVector);
    t.Private("_lastShootedTime", &UnitItemBaseCtrl::_lastShootedTime);
    t.Method("StopMove", &UnitItemBaseCtrl::StopMove);
    t.Method("StopAim", &UnitItemBaseCtrl::StopAim);
    t.Method("Attack", &UnitItemBaseCtrl::Attack);
    t.Method("ShootBullet", &UnitItemBaseCtrl::ShootBullet);
    t.Method("OnReceiveHit", &UnitItemBaseCtrl::OnReceiveHit);
    t.Method("Kill", &UnitItemBaseCtrl::Kill);
    t.Method("PlayKillParticle", &UnitItemBaseCtrl::PlayKillParticle);
    t.Method("Respawn", &UnitItemBaseCtrl::Respawn);
    t.Method("HideUnit", &UnitItemBaseCtrl::HideUnit);
}

// ---- set-up and state ----

void UnitItemBaseCtrl::SetData(float posX, float posZ, bool isOurTeam) {
    this->isOurTeam = isOurTeam;
    SetPosition(posX, posZ);
    LookAt(isOurTeam ? engine::Vector3::Forward() : engine::Vector3::Back());
    SetState(Common::State::IDLE);
    StopAim();
    StopMove();
    isKilled = false;

    engine::SceneObject& panel = Utils::CreateInstance(UnitItemUI, UIContainer, true);
    _itemUI = panel.Get<UnitItemUICtrl>();
    panel.transform().SetLocalPosition(engine::Vector3::Zero());

    if (!isOurTeam) {
        GrassDetectingCollider->SetRadius(kEnemyGrassSphereRadius);
    }
    currentHealth = healthPoints;
}

void UnitItemBaseCtrl::SetState(Common::State state) {
    if (Animator == nullptr || state == _currentState) {
        return;
    }
    if (const char* trigger = TriggerOf(state)) {
        Animator->SetTrigger(trigger);
    }
    _currentState = state;
}

void UnitItemBaseCtrl::SetPosition(float posX, float posZ) {
    transform().SetPosition({posX, 0.0f, posZ});
}

void UnitItemBaseCtrl::LookAt(engine::Vector3 direction) {
    // Walking or attacking the same way frame after frame asks for the same turn again.
    if (Faces(direction)) {
        return;
    }
    transform().SetRotation(engine::Quaternion::LookRotation(direction));
    _lookDirection = direction;
    _lookTurn.Keep(transform());
}

bool UnitItemBaseCtrl::Faces(engine::Vector3 direction) const {
    return engine::SameBits(direction, _lookDirection) && _lookTurn.Holds(transform());
}

// ---- movement ----

void UnitItemBaseCtrl::Move(engine::Vector3 moveVector) {
    if (_isCollidingWithObstacle) {
        moveVector = SlideAlongContact(moveVector, _collisionVector);
    }
    // The step goes in world axes, so it does not depend on the turn: stepping first reads the
    // position kept from before, and the placement is worked out once, for the aim below.
    transform().Translate(moveVector * speed * world().clock.frameTime(), engine::Axes::World);
    LookAt(moveVector);
    _aimDirectionVector = transform().forward();
    SetState(Common::State::RUN);
    _isMoving = true;
}

void UnitItemBaseCtrl::StopMove() {
    if (_isMoving) {
        _isMoving = false;
        SetState(Common::State::IDLE);
    }
}

// ---- aiming and the line of fire ----

bool UnitItemBaseCtrl::FindObstacle(float reach, float& distance) const {
    const engine::Vector3 origin = transform().position() + kMuzzleOffset;
    engine::RayHit hit;
    if (!engine::PhysicsSystem::Of(world()).CastRay(
            engine::Ray{origin, engine::Normalize(_aimDirectionVector)}, hit, reach)) {
        return false;
    }
    if (hit.transform == nullptr || !hit.transform->object().HasTag(kObstacleTag)) {
        return false;
    }
    distance = engine::Distance(origin, hit.point);
    return true;
}

bool UnitItemBaseCtrl::IsLineOfFireBlocked() const {
    float distance = 0.0f;
    return FindObstacle(engine::kInfinity, distance);
}

float UnitItemBaseCtrl::RangeInLineOfFire() const {
    // Only an obstacle nearer than attackRange shortens the range, and the nearest hit within
    // a reach past it is the nearest hit of all whenever that one is nearer than attackRange.
    float distance = 0.0f;
    if (FindObstacle(attackRange + kRangeRayMargin, distance) && distance < attackRange) {
        return distance;
    }
    return attackRange;
}

void UnitItemBaseCtrl::Aim(engine::Vector3 directionVector) {
    AttackRangeComponent->object().SetActive(true);
    _aimDirectionVector = directionVector;
    AttackRangeComponent->SetRotation(engine::Quaternion::LookRotation(directionVector));
    AttackRangeComponent->SetLocalScale({1.0f, 1.0f, RangeInLineOfFire()});
}

void UnitItemBaseCtrl::StopAim() {
    AttackRangeComponent->object().SetActive(false);
}

// ---- targeting and shooting ----

UnitItemBaseCtrl* UnitItemBaseCtrl::GetNearestEnemy() {
    // The ray follows the aim, not the candidates, so one blocked line of fire skips them all.
    // It is the costly part of the search, so it is cast only when someone qualifies.
    UnitItemBaseCtrl* candidate = NearestCandidate();
    return candidate != nullptr && !IsLineOfFireBlocked() ? candidate : nullptr;
}

UnitItemBaseCtrl* UnitItemBaseCtrl::NearestCandidate() {
    const engine::Ref<StageItemCtrl>& stage = _scene.Get(world())->Stage;
    const std::vector<engine::Ref<UnitItemBaseCtrl>>& roster =
        isOurTeam ? stage->enemyTeam : stage->ourTeam;
    // The roster's slots in order, the last to qualify wins. Before the stage has spawned its
    // teams the roster is empty: a unit added that early has no enemy yet.
    const engine::Vector3 position = transform().position();
    UnitItemBaseCtrl* result = nullptr;
    for (const engine::Ref<UnitItemBaseCtrl>& slot : roster) {
        UnitItemBaseCtrl& candidate = *slot;
        const float d = engine::Distance(candidate.transform().position(), position);
        if (d < kSearchRange && (!candidate.isInsideGrass || d <= kSearchRangeInGrass)) {
            result = &candidate;
        }
    }
    return result;
}

void UnitItemBaseCtrl::Attack() {
    if (UnitItemBaseCtrl* enemy = NearestCandidate()) {
        const engine::Vector3 d =
            engine::Normalize(enemy->transform().position() - transform().position());
        // Aimed and turned towards the enemy already, the unit stays as it is whether or not
        // the line of fire is blocked: the ray is cast only when the turn would change it.
        const bool turns = !engine::SameBits(d, _aimDirectionVector) || !Faces(d);
        if (turns && !IsLineOfFireBlocked()) {
            _aimDirectionVector = d;
            LookAt(d);
        }
    }
    SetState(Common::State::ATTACK);
    const float now = world().clock.gameTime();
    if (now - _lastShootedTime > reloadTime) {
        ShootBullet();
        _lastShootedTime = now;
        StartRoutine(_StopAttack());
    }
}

engine::Routine UnitItemBaseCtrl::_StopAttack() {
    co_await engine::Wait{kStopAttackDelay};
    SetState(Common::State::IDLE);
}

void UnitItemBaseCtrl::ShootBullet() {
    const float range = RangeInLineOfFire();
    const engine::Vector3 muzzle = transform().position() + kMuzzleOffset;
    SceneController& scene = *_scene.Get(world());

    engine::SceneObject& bullet = Utils::CreateInstance(Bullet, scene.object(), true);
    bullet.transform().SetPosition(muzzle);
    engine::Ref<BulletCtrl>(bullet.Get<BulletCtrl>())
        ->SetData(engine::Normalize(_aimDirectionVector), kBulletVelocity, range, hitPoints,
                  isOurTeam);

    engine::SceneObject& effect = scene.PlayParticle(AttackParticle, muzzle);
    effect.transform().SetRotation(engine::Quaternion::LookRotation(_aimDirectionVector));
    world().Destroy(&effect, range / kMuzzleEffectSpeed);
}

// ---- contacts ----

void UnitItemBaseCtrl::OnContactStay(const engine::Contact& contact) {
    _isCollidingWithObstacle = true;
    _collisionVector = contact.points.at(0).normal;
}

void UnitItemBaseCtrl::OnContactLeave(const engine::Contact&) {
    _isCollidingWithObstacle = false;
}

// ---- hits, death and respawn ----

void UnitItemBaseCtrl::OnReceiveHit(float hitPoints) {
    currentHealth -= hitPoints;
    if (currentHealth <= 0.0f) {
        Kill();
    }
    _itemUI->SetEnergyBarProgress(currentHealth / healthPoints);
}

void UnitItemBaseCtrl::Kill() {
    isKilled = true;
    PlayKillParticle();
    Respawn();
}

void UnitItemBaseCtrl::PlayKillParticle() {
    engine::SceneObject& effect =
        _scene.Get(world())->PlayParticle(KillParticle, transform().position());
    // The burst takes the colour of the unit's ring, so a kill reads as the team that lost it.
    engine::ParticleSystem* burst = effect.Get<engine::ParticleSystem>();
    if (burst != nullptr && _itemUI != nullptr) {
        const engine::Color ring = _itemUI->BottomCircle->color;
        burst->particleColor = {ring.r, ring.g, ring.b, burst->particleColor.a};
    }
}

void UnitItemBaseCtrl::Respawn() {
    isKilled = false;
    currentHealth = healthPoints;
    _itemUI->SetEnergyBarProgress(1.0f);
    const StageItemCtrl& stage = *_scene.Get(world())->Stage;
    const auto& points = isOurTeam ? stage.OurTeamPositions : stage.EnemyTeamPositions;
    transform().SetPosition(points.at(StageItemCtrl::kRespawnSlot)->transform().position());
}

void UnitItemBaseCtrl::HideUnit(bool isTrue) {
    Model->SetActive(!isTrue);
    UIContainer->SetActive(!isTrue);
    if (!isTrue) {
        SetState(Common::State::IDLE);
        SetState(Common::State::RUN);
    }
}

// ---- grass ----

void UnitItemBaseCtrl::OnUnitEnterGrass() {
    ++_grassEnterCounter;
    if (_grassEnterCounter >= 1) {
        isInsideGrass = true;
    }
}

void UnitItemBaseCtrl::OnUnitExitGrass() {
    --_grassEnterCounter;
    if (_grassEnterCounter <= 0) {
        isInsideGrass = false;
    }
}
