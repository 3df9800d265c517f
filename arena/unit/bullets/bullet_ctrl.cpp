/*
 * Flies a shot along a fixed direction until it overlaps an enemy unit or its time runs out. It
 * stands still until SetData gives it its course, damage and team and books its removal; from then
 * on OnFrame moves it and OnOverlapEnter deals the damage.
 */
#include "arena/unit/bullets/bullet_ctrl.h"

#include "arena/scene/scene_controller.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

void BulletCtrl::Describe(engine::TypeBuilder<BulletCtrl>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("HitParticle", &BulletCtrl::HitParticle);
    t.Private("_isOurTeam", &BulletCtrl::_isOurTeam);
    t.Private("_hitPoints", &BulletCtrl::_hitPoints);
    t.Private("_velocity", &BulletCtrl::_velocity);
    t.Private("_moveDirection", &BulletCtrl::_moveDirection);
    t.Private("_maxDistance", &BulletCtrl::_maxDistance);
    t.Private("_isStarted", &BulletCtrl::_isStarted);
}

void BulletCtrl::SetData(engine::Vector3 moveDirection, float velocity, float maxDistance,
                         float hitPoints, bool isOurTeam) {
    _moveDirection = moveDirection;
    _velocity = velocity;
    _maxDistance = maxDistance;
    _hitPoints = hitPoints;
    _isOurTeam = isOurTeam;
    _isStarted = true;
    // The range is kept as a lifetime, not measured: 6 units at 30 per second give 0.2 seconds.
    // The velocity must therefore be above zero.
    world().Destroy(&object(), maxDistance / velocity);
}

void BulletCtrl::OnFrame() {
    if (_isStarted) {
        transform().Translate(_moveDirection * _velocity * world().clock.frameTime());
    }
}

void BulletCtrl::OnOverlapEnter(engine::Collider& other) {
    UnitItemBaseCtrl* unit = other.object().Get<UnitItemBaseCtrl>();
    // Teammates and objects without a unit component do not stop the shot. An obstacle does so
    // through the lifetime, as the shooter shortens maxDistance to the obstacle it finds in the
    // line of fire.
    if (unit != nullptr && unit->isOurTeam != _isOurTeam) {
        unit->OnReceiveHit(_hitPoints);
        if (HitParticle != nullptr) {
            SceneController::instance(world())->PlayParticle(HitParticle, transform().position());
        }
        world().Destroy(&object());
    }
}
