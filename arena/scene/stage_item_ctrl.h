#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

#include <string>
#include <vector>

class UnitItemBaseCtrl;

// The stage layout (spawn points of both teams, grass points) and the two team rosters.
class StageItemCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<StageItemCtrl>& t);

    static constexpr int kTeamSize = 3;
    // Every respawn of a team uses this spawn point.
    static constexpr std::size_t kRespawnSlot = 1;

    std::vector<engine::Ref<engine::SceneObject>> OurTeamPositions;
    std::vector<engine::Ref<engine::SceneObject>> EnemyTeamPositions;
    std::vector<engine::Ref<engine::SceneObject>> GrassPositions;
    std::vector<engine::Ref<UnitItemBaseCtrl>> ourTeam;
    std::vector<engine::Ref<UnitItemBaseCtrl>> enemyTeam;

    void SpawnOurTeam();
    void SpawnEnemyTeam();
    void Init();

    // Empty when the layout can hold a battle, else what is wrong with it.
    std::string LayoutProblem() const;

private:
    void SpawnTeam(const std::vector<engine::Ref<engine::SceneObject>>& positions,
                   std::vector<engine::Ref<UnitItemBaseCtrl>>& roster, bool isOurTeam);
};
