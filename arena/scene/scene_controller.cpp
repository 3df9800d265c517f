/*
 * Starts the arena and keeps its units by id. OnCreate publishes the controller and prepares the
 * world; InitStage checks the layout and has the stage spawn both teams. The stage in turn calls
 * back into AddUnitItem for each unit and SetPlayerUnit for the chosen one. InitStage therefore
 * needs this controller, the camera rig and the UI controller to exist already.
 */
#include "arena/scene/scene_controller.h"

#include "arena/libs/arena_instances.h"
#include "arena/libs/utils.h"
#include "arena/scene/camera_controller1.h"
#include "arena/scene/stage_item_ctrl.h"
#include "arena/ui/ui_controller.h"
#include "arena/unit/ai/unit_item_ai_helper_ctrl.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/core/engine_error.h"
#include "engine/core/field_traits.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kUnitsWithoutCollisions = 11; // layer whose objects do not collide with each other
constexpr int kFirstInstanceId = 10000;
constexpr int kInstanceIdLimit = 99999;    // exclusive
constexpr float kParticleLifetime = 30.0f; // seconds of game time

} // namespace

void SceneController::Describe(engine::TypeBuilder<SceneController>& t) {
    t.Extends<engine::Behaviour>();
    DescribeInstance(t);
    t.Field("UnitItems", &SceneController::UnitItems);
    t.Field("Design", &SceneController::Design);
    t.Field("UnitsContainer", &SceneController::UnitsContainer);
    t.Field("Stage", &SceneController::Stage);
    t.Field("ParticlesContainer", &SceneController::ParticlesContainer);
    t.Field("player", &SceneController::player);
    t.Private("_unitItemInstances", &SceneController::_unitItemInstances);
    t.Method("InitStage", &SceneController::InitStage);
}

engine::Ref<SceneController> SceneController::instance(const engine::World& world) {
    return ArenaInstances::Latest<SceneController>(world);
}

void SceneController::OnCreate() {
    ArenaInstances::Of(world()).Publish(*this);
    world().clock.SetTargetFrameRate(kTargetFrameRate);
    engine::PhysicsSystem::Of(world()).SetLayersCollide(kUnitsWithoutCollisions,
                                                        kUnitsWithoutCollisions, false);
    Design->SetActive(false);
    _unitItemInstances.clear();
}

void SceneController::InitStage() {
    std::string problem = Stage->LayoutProblem();
    // SpawnTeam uses the spawn point's index as the template index, so there must be a template
    // for each place in a team.
    if (UnitItems.size() < static_cast<std::size_t>(StageItemCtrl::kTeamSize)) {
        problem += (problem.empty() ? "" : "; ") + std::string("UnitItems holds ") +
                   std::to_string(UnitItems.size()) + " unit templates instead of at least " +
                   std::to_string(StageItemCtrl::kTeamSize);
    }
    // All findings are gathered before this test, so one log entry names them together and a
    // refused stage spawns neither team.
    if (!problem.empty()) {
        world().log.Error("Arena stage refused, no units spawned: " + problem);
        return;
    }
    Stage->SpawnOurTeam();
    Stage->SpawnEnemyTeam();
    UIController& windows = *UIController::instance(world());
    windows.ShowWindow(windows.GameOverlayWindow);
    // Set last, so the flag stays false if spawning or showing the window throws.
    _stageStarted = true;
}

UnitItemBaseCtrl& SceneController::AddUnitItem(int itemIndex, int instanceId, float posX,
                                               float posZ, bool isOurTeam) {
    // Checked first, so that a refused id leaves no unregistered unit behind.
    if (instanceId != -1 && _unitItemInstances.contains(instanceId)) {
        throw engine::EngineError("the arena already holds a unit with instance id " +
                                  std::to_string(instanceId));
    }
    // at() throws on an index outside UnitItems before anything is copied; a negative index
    // becomes a huge unsigned one and is refused likewise.
    engine::SceneObject& copy = Utils::CreateInstance(
        UnitItems.at(static_cast<std::size_t>(itemIndex)), UnitsContainer, true);
    UnitItemBaseCtrl& unit = *engine::Ref<UnitItemBaseCtrl>(copy.Get<UnitItemBaseCtrl>());

    // -1 asks for a free id. It is drawn only now, after the copy exists, and entered in the map
    // before the unit gets its data and state.
    if (instanceId == -1) {
        instanceId = _GetUnusedInstanceId();
    }
    unit.instanceId = instanceId;
    _unitItemInstances.emplace(instanceId, unit);

    unit.SetData(posX, posZ, isOurTeam);
    unit.SetState(Common::State::IDLE);
    return unit;
}

int SceneController::_GetUnusedInstanceId() {
    while (true) {
        // The limit is exclusive, so ids run from 10000 to 99998. A draw that hits a registered id
        // is repeated, which takes a further number from the world's random source.
        const int id = world().random.Range(kFirstInstanceId, kInstanceIdLimit);
        if (!_unitItemInstances.contains(id)) {
            return id;
        }
    }
}

// Makes the unit the player's: the camera follows it from now on, and its AI helper is switched
// off so that it does not act for the player.
void SceneController::SetPlayerUnit(UnitItemBaseCtrl& unit) {
    player = unit;
    CameraController1::instance(world())->target = unit.transform();
    unit.aiHelper->SetEnabled(false);
}

engine::SceneObject& SceneController::PlayParticle(const engine::Ref<engine::SceneObject>& particle,
                                                   engine::Vector3 position) {
    engine::SceneObject& effect = Utils::CreateInstance(particle, ParticlesContainer, true);
    effect.transform().SetPosition(position);
    // Destruction is scheduled at once, so callers need not clean up, but must not use the
    // returned object after its 30 seconds.
    world().Destroy(&effect, kParticleLifetime);
    return effect;
}
