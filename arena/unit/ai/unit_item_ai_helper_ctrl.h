#pragma once

#include "engine/core/behaviour.h"

class UnitItemBaseCtrl;

// Drives a computer-controlled unit: every 2 or 3 seconds it decides to chase an enemy or to
// walk to a grass point, and walks or attacks every frame in between.
class UnitItemAIHelperCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<UnitItemAIHelperCtrl>& t);

    void OnBegin() override;
    void OnFrame() override;
    void OnContactStay(const engine::Contact& contact) override;
    void OnContactLeave(const engine::Contact& contact) override;

    void FindTarget();

    const engine::Ref<UnitItemBaseCtrl>& targetUnit() const { return _targetUnit; }
    engine::Vector3 targetPosition() const { return _targetPosition; }
    bool targetFound() const { return _targetFound; }

private:
    engine::Routine _RepeatFindTargetAfterAWhile();

    engine::Ref<UnitItemBaseCtrl> _parent;
    engine::Ref<UnitItemBaseCtrl> _targetUnit;
    engine::Vector3 _targetPosition;
    bool _targetFound = false;
    engine::Vector3 _moveVector;
    bool _isCollidingWithObstacle = false;
};
