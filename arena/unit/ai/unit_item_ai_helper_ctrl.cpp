/*
 * Steers a unit in rounds: FindTarget picks an enemy or a random grass point and sets
 * _targetFound, and a timer routine clears that flag to start the next round. While it is set,
 * OnFrame attacks, waits or walks by giving orders to the parent unit. The contact handlers only
 * set a flag that freezes the walking direction.
 */
#include "arena/unit/ai/unit_item_ai_helper_ctrl.h"

#include "arena/scene/scene_controller.h"
#include "arena/scene/stage_item_ctrl.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/core/world.h"

namespace {

constexpr float kAttackDistance = 5.0f;  // world units to the target's last known position
constexpr float kArrivalDistance = 1.0f; // world units to a grass point
constexpr int kShortestDecision = 2;     // seconds, inclusive
constexpr int kLongestDecision = 4;      // seconds, exclusive

} // namespace

void UnitItemAIHelperCtrl::Describe(engine::TypeBuilder<UnitItemAIHelperCtrl>& t) {
    t.Extends<engine::Behaviour>();
    t.Private("_parent", &UnitItemAIHelperCtrl::_parent);
    t.Private("_targetUnit", &UnitItemAIHelperCtrl::_targetUnit);
    t.Private("_targetPosition", &UnitItemAIHelperCtrl::_targetPosition);
    t.Private("_targetFound", &UnitItemAIHelperCtrl::_targetFound);
    t.Private("_moveVector", &UnitItemAIHelperCtrl::_moveVector);
    t.Private("_isCollidingWithObstacle", &UnitItemAIHelperCtrl::_isCollidingWithObstacle);
    t.Method("FindTarget", &UnitItemAIHelperCtrl::FindTarget);
}

void UnitItemAIHelperCtrl::OnBegin() {
    _parent = object().GetInParents<UnitItemBaseCtrl>();
    _targetFound = false;
}

void UnitItemAIHelperCtrl::OnFrame() {
    if (!_targetFound) {
        FindTarget();
        // This frame only chooses; walking or attacking starts on the next one.
        return;
    }
    const engine::Vector3 position = transform().position();
    // Measured to the stored position, which is refreshed further down only on frames that walk.
    // Once an enemy's is under 5 units away the unit stands and attacks, so an enemy that walks
    // off is followed only after the next FindTarget.
    const float distance = engine::Distance(position, _targetPosition);
    if (_targetUnit != nullptr && distance < kAttackDistance) {
        _parent->StopMove();
        _parent->Attack();
        return;
    }
    // Without a target unit the goal is a grass point; within 1 unit of it the unit waits for the
    // next round.
    if (_targetUnit == nullptr && distance < kArrivalDistance) {
        _parent->StopMove();
        return;
    }
    if (_targetUnit != nullptr) {
        _targetPosition = _targetUnit->transform().position();
    }
    // In contact the direction stays as it was, and the unit's own Move bends it along the surface
    // it touches.
    if (!_isCollidingWithObstacle) {
        _moveVector = engine::Normalize(_targetPosition - position);
    }
    _parent->Move(_moveVector);
}

void UnitItemAIHelperCtrl::FindTarget() {
    _targetUnit = _parent->GetNearestEnemy();
    if (_targetUnit == nullptr) {
        const auto& grass = SceneController::instance(world())->Stage->GrassPositions;
        // The upper bound is exclusive: 4 points give an index from 0 to 3. The stage needs at
        // least one point, since at() throws on an empty list.
        const int index = world().random.Range(0, static_cast<int>(grass.size()));
        _targetPosition = grass.at(static_cast<std::size_t>(index))->transform().position();
    } else {
        _targetPosition = _targetUnit->transform().position();
    }
    // Set even during a contact, so a unit held by an obstacle gets a new direction each round.
    _moveVector = engine::Normalize(_targetPosition - transform().position());
    // Keeps OnFrame from calling FindTarget again, and so from starting another timer, until this
    // round's timer clears it.
    _targetFound = true;
    StartRoutine(_RepeatFindTargetAfterAWhile());
}

engine::Routine UnitItemAIHelperCtrl::_RepeatFindTargetAfterAWhile() {
    const int seconds = world().random.Range(kShortestDecision, kLongestDecision);
    co_await engine::Wait{static_cast<float>(seconds)};
    _targetFound = false;
}

void UnitItemAIHelperCtrl::OnContactStay(const engine::Contact&) {
    _isCollidingWithObstacle = true;
}

void UnitItemAIHelperCtrl::OnContactLeave(const engine::Contact&) {
    _isCollidingWithObstacle = false;
}
