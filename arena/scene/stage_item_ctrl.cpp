/*
 * Spawns the two teams at the stage's spawn points and records them in rosters. SpawnTeam does the
 * work for both sides through SceneController, which owns the templates and the id registry.
 * LayoutProblem should be empty before any spawning; SceneController::InitStage asks it first.
 */
#include "arena/scene/stage_item_ctrl.h"

#include "arena/scene/scene_controller.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/core/world.h"

void StageItemCtrl::Describe(engine::TypeBuilder<StageItemCtrl>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("OurTeamPositions", &StageItemCtrl::OurTeamPositions);
    t.Field("EnemyTeamPositions", &StageItemCtrl::EnemyTeamPositions);
    t.Field("GrassPositions", &StageItemCtrl::GrassPositions);
    t.Field("ourTeam", &StageItemCtrl::ourTeam);
    t.Field("enemyTeam", &StageItemCtrl::enemyTeam);
    t.Method("SpawnOurTeam", &StageItemCtrl::SpawnOurTeam);
    t.Method("SpawnEnemyTeam", &StageItemCtrl::SpawnEnemyTeam);
    t.Method("Init", &StageItemCtrl::Init);
}

void StageItemCtrl::SpawnOurTeam() {
    SpawnTeam(OurTeamPositions, ourTeam, true);
}

void StageItemCtrl::SpawnEnemyTeam() {
    SpawnTeam(EnemyTeamPositions, enemyTeam, false);
}

void StageItemCtrl::Init() {
    SpawnOurTeam();
    SpawnEnemyTeam();
}

void StageItemCtrl::SpawnTeam(const std::vector<engine::Ref<engine::SceneObject>>& positions,
                              std::vector<engine::Ref<UnitItemBaseCtrl>>& roster, bool isOurTeam) {
    // The roster gets its full length of empty slots first, so that slot i belongs to spawn point
    // i; at() below throws if there are more points than slots.
    roster.assign(kTeamSize, nullptr);
    // For five points the slot is one of 0 to 4. The enemy team gets -1, which no index equals,
    // and draws no random number.
    const int playerSlot =
        isOurTeam ? world().random.Range(0, static_cast<int>(positions.size())) : -1;
    SceneController& scene = *SceneController::instance(world());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const engine::Vector3 position = positions[i]->transform().position();
        // The index i picks the template as well as the place, so the order of the spawn points
        // decides which unit stands where. The -1 has the scene choose an id.
        UnitItemBaseCtrl& unit =
            scene.AddUnitItem(static_cast<int>(i), -1, position.x, position.z, isOurTeam);
        if (static_cast<int>(i) == playerSlot) {
            scene.SetPlayerUnit(unit);
        }
        roster.at(i) = unit;
    }
}

// Returns every mismatch in one text, joined with "; ", or an empty string when the layout fits.
// InitStage appends its own finding in the same form.
std::string StageItemCtrl::LayoutProblem() const {
    std::string problem;
    const auto note = [&problem](const std::string& what) {
        problem += (problem.empty() ? "" : "; ") + what;
    };
    if (OurTeamPositions.size() != kTeamSize) {
        note("OurTeamPositions holds " + std::to_string(OurTeamPositions.size()) +
             " spawn points instead of " + std::to_string(kTeamSize));
    }
    if (EnemyTeamPositions.size() != kTeamSize) {
        note("EnemyTeamPositions holds " + std::to_string(EnemyTeamPositions.size()) +
             " spawn points instead of " + std::to_string(kTeamSize));
    }
    if (GrassPositions.empty()) {
        note("GrassPositions is empty");
    }
    return problem;
}
