#pragma once

#include "arena/libs/arena_instances.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

#include <map>
#include <vector>

class StageItemCtrl;
class UnitItemBaseCtrl;

// The arena's scene-wide controller: unit templates, the unit registry, the containers of
// units and effects, and the player's unit. Spawns both teams when the stage is ready.
class SceneController : public engine::Behaviour, public PublishedInstance<SceneController> {
public:
    static void Describe(engine::TypeBuilder<SceneController>& t);
    // The running arena's controller: the most recently created one.
    static engine::Ref<SceneController> instance(const engine::World& world);

    std::vector<engine::Ref<engine::SceneObject>> UnitItems;
    engine::Ref<engine::SceneObject> Design;
    engine::Ref<engine::SceneObject> UnitsContainer;
    engine::Ref<StageItemCtrl> Stage;
    engine::Ref<engine::SceneObject> ParticlesContainer;
    engine::Ref<UnitItemBaseCtrl> player;

    void OnCreate() override;

    void InitStage();
    UnitItemBaseCtrl& AddUnitItem(int itemIndex, int instanceId, float posX, float posZ,
                                  bool isOurTeam);
    void SetPlayerUnit(UnitItemBaseCtrl& unit);
    engine::SceneObject& PlayParticle(const engine::Ref<engine::SceneObject>& particle,
                                      engine::Vector3 position);

    const std::map<int, engine::Ref<UnitItemBaseCtrl>>& unitItemInstances() const {
        return _unitItemInstances;
    }
    // Whether InitStage has spawned the teams: false before, and after a refused stage.
    bool stageStarted() const { return _stageStarted; }

private:
    int _GetUnusedInstanceId();

    std::map<int, engine::Ref<UnitItemBaseCtrl>> _unitItemInstances;
    bool _stageStarted = false;
};
