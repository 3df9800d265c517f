// Rules that need direct calls or state the dump does not show (animator triggers, material
// opacity), on the duel scene run inside the test.
#include "arena_world.h"

#include "arena/libs/utils.h"
#include "arena/scene/camera_controller1.h"
#include "arena/scene/grass_item_ctrl.h"
#include "arena/scene/scene_controller.h"
#include "arena/scene/stage_item_ctrl.h"
#include "arena/ui/base/closable_window_ctrl.h"
#include "arena/ui/base/progress_panel_ctrl.h"
#include "arena/ui/windows/loading_window_ctrl.h"
#include "arena/unit/ai/unit_item_ai_helper_ctrl.h"
#include "arena/unit/ui/unit_item_ui_ctrl.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/animation/animator.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using arena_test::ArenaWorld;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The duel scene just after both teams are spawned.
class UnitRules : public ::testing::Test {
protected:
    UnitRules() : arena_(arena_test::DataFile("duel.scene.json"), 1) { arena_.StepUntil(1.35f); }

    engine::World& world() { return arena_.world(); }
    SceneController& scene() { return *SceneController::instance(world()); }
    StageItemCtrl& stage() { return *scene().Stage; }
    UnitItemBaseCtrl& player() { return *scene().player; }
    UnitItemBaseCtrl& enemy(int slot) { return *stage().enemyTeam.at(slot); }
    int BulletsInFlight() {
        int bullets = 0;
        for (const engine::Transform* child : scene().transform().children()) {
            bullets += child->object().name == "Bullet" ? 1 : 0;
        }
        return bullets;
    }

    ArenaWorld arena_;
};

TEST_F(UnitRules, StateTriggersFireOnlyWhenTheStateChanges) {
    UnitItemBaseCtrl& unit = player();
    engine::Animator& animator = *unit.Animator;
    const std::array<const char*, 3> triggers{"idle", "run", "attack"};
    const auto fired = [&] {
        std::string names;
        for (const char* trigger : triggers) {
            if (animator.GetBool(trigger)) {
                names += std::string(names.empty() ? "" : " ") + trigger;
                animator.ResetTrigger(trigger);
            }
        }
        return names;
    };
    fired();
    unit.SetState(Common::State::RUN);
    EXPECT_EQ(fired(), "run");
    unit.SetState(Common::State::RUN);
    EXPECT_EQ(fired(), "");
    unit.SetState(Common::State::DESTROYED);
    EXPECT_EQ(fired(), "");
    EXPECT_EQ(unit.currentState(), Common::State::DESTROYED);
    unit.SetState(Common::State::ATTACK);
    EXPECT_EQ(fired(), "attack");
    unit.SetState(Common::State::IDLE);
    EXPECT_EQ(fired(), "idle");
}

TEST_F(UnitRules, ReloadIsStrictAndTheAttackStateEndsHalfASecondAfterEachShot) {
    UnitItemBaseCtrl& unit = player();
    unit.Attack();
    const float shot = arena_.time();
    ASSERT_EQ(BulletsInFlight(), 1);
    EXPECT_EQ(unit.currentState(), Common::State::ATTACK);

    // Attacking every frame: no second shot within the reload time, IDLE 0.5 s after the shot.
    float idleAt = -1.0f;
    while (arena_.time() < shot + 0.9f) {
        arena_.Step();
        if (idleAt < 0.0f && unit.currentState() == Common::State::IDLE) {
            idleAt = arena_.time();
        }
        unit.Attack();
        EXPECT_EQ(unit.currentState(), Common::State::ATTACK);
    }
    EXPECT_NEAR(idleAt - shot, 0.5f, 1.5f * kFrame);
    EXPECT_EQ(BulletsInFlight(), 0); // the first lived 4/30 s, no other was fired

    // A gap of exactly the reload time is not enough; one frame more is.
    unit.reloadTime = world().clock.gameTime() - shot;
    unit.Attack();
    EXPECT_EQ(BulletsInFlight(), 0);
    arena_.Step();
    unit.Attack();
    EXPECT_EQ(BulletsInFlight(), 1);
}

TEST_F(UnitRules, EnergyBarKeepsItsColourAtHalfAndTurnsRedBelow) {
    for (UnitItemBaseCtrl* unit : {&player(), &enemy(0)}) {
        UnitItemUICtrl& panel = *unit->itemUI();
        engine::SpriteRenderer& filler = *panel.EnergyFiller;
        const float full = filler.size.x;
        const engine::Color normal = filler.color;
        panel.SetEnergyBarProgress(0.5f);
        EXPECT_EQ(filler.color, normal);
        EXPECT_EQ(filler.size.x, full * 0.5f);
        panel.SetEnergyBarProgress(0.49f);
        EXPECT_EQ(filler.color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
        panel.SetEnergyBarProgress(1.0f);
        EXPECT_EQ(filler.size.x, full);
    }
}

TEST_F(UnitRules, PlayerSlotIsDrawnEvenlyAndSpawnsIgnoreTheSpawnPointsHeight) {
    stage().OurTeamPositions.at(0)->transform().SetPosition({1.0f, 3.0f, 2.0f});
    std::array<int, 3> chosen{};
    for (int round = 0; round < 90; ++round) {
        stage().SpawnOurTeam();
        for (int slot = 0; slot < 3; ++slot) {
            chosen[slot] += scene().player == stage().ourTeam.at(slot) ? 1 : 0;
        }
    }
    for (const int count : chosen) {
        EXPECT_GT(count, 15);
        EXPECT_LT(count, 45);
    }
    EXPECT_EQ(chosen[0] + chosen[1] + chosen[2], 90);
    EXPECT_EQ(stage().ourTeam.at(0)->transform().position(), (Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(scene().unitItemInstances().size(), 6u + 270u);
}

TEST_F(UnitRules, InstancesKeepTheirLocalPlacementAndEffectsLastThirtySeconds) {
    engine::SceneObject& parent = world().CreateObject("Parent");
    parent.transform().SetPosition({5.0f, 0.0f, 0.0f});
    parent.transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    engine::SceneObject& original = world().CreateObject("Original");
    original.transform().SetPosition({1.0f, 0.0f, 0.0f});
    engine::SceneObject& copy = Utils::CreateInstance(original, parent, false);
    EXPECT_LT(engine::Distance(copy.transform().position(), {5.0f, 0.0f, -1.0f}), 1e-5f);
    EXPECT_FALSE(copy.active());

    const Vector3 where{3.0f, 1.0f, 2.0f};
    const engine::Ref<engine::SceneObject> effect(
        scene().PlayParticle(player().KillParticle, where));
    EXPECT_EQ(effect->transform().position(), where);
    EXPECT_EQ(effect->transform().parent(), &scene().ParticlesContainer->transform());
    const float played = arena_.time();
    arena_.StepUntil(played + 30.0f - 2.0f * kFrame);
    EXPECT_NE(effect.Get(), nullptr);
    arena_.StepUntil(played + 30.0f + 2.0f * kFrame);
    EXPECT_EQ(effect.Get(), nullptr);
}

TEST_F(UnitRules, BillboardsTurnLikeTheCameraOfTheRigPublishedLast) {
    engine::Transform& billboard = *player().itemUI()->transform().FindChild("Billboard");
    const auto turnedLike = [&](const engine::SceneObject& camera) {
        arena_.Step();
        const engine::Quaternion a = billboard.rotation();
        const engine::Quaternion b = camera.transform().rotation();
        return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1.0f - 1e-5f;
    };
    CameraController1& first = *CameraController1::instance(world());
    EXPECT_TRUE(turnedLike(*first.mainCamera));
    // With the camera still, a turn of the unit below or of the billboard itself is undone.
    player().LookAt({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(turnedLike(*first.mainCamera));
    billboard.SetLocalRotation(engine::Quaternion::Euler(10.0f, 20.0f, 30.0f));
    EXPECT_TRUE(turnedLike(*first.mainCamera));

    engine::SceneObject& rig = world().CreateObject("SecondRig");
    engine::SceneObject& camera = world().CreateObject("SecondCamera", &rig.transform());
    camera.transform().SetRotation(engine::Quaternion::Euler(20.0f, 35.0f, 0.0f));
    rig.Add<CameraController1>().mainCamera = camera;
    EXPECT_TRUE(turnedLike(camera));

    first.SetPublishedInstance(first); // writing the class-wide field publishes again
    EXPECT_TRUE(turnedLike(*first.mainCamera));
}

// A look or an attack along the way the unit already faces sets nothing; once something else
// turned the unit or its parent, the same look turns it again.
TEST_F(UnitRules, TheSameLookTurnsAUnitAgainThatSomethingElseTurned) {
    UnitItemBaseCtrl& unit = player();
    engine::Transform& turn = unit.transform();
    const Vector3 right{1.0f, 0.0f, 0.0f};
    const engine::Quaternion elsewhere = engine::Quaternion::Euler(0.0f, 200.0f, 0.0f);
    const auto faces = [&](Vector3 direction) {
        return engine::Distance(turn.forward(), direction) < 1e-5f;
    };

    unit.LookAt(right);
    ASSERT_TRUE(faces(right));
    turn.SetRotation(elsewhere);
    unit.LookAt(right);
    EXPECT_TRUE(faces(right));

    // The attack turns towards the enemy; the aim alone does not tell that it still faces it.
    enemy(0).SetPosition(turn.position().x, turn.position().z - 3.0f);
    unit.Attack();
    const Vector3 back{0.0f, 0.0f, -1.0f};
    ASSERT_TRUE(faces(back));
    turn.SetRotation(elsewhere);
    unit.Attack();
    EXPECT_TRUE(faces(back));
    EXPECT_LT(engine::Distance(unit.aimDirection(), back), 1e-5f);

    unit.LookAt(right);
    scene().UnitsContainer->transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ASSERT_FALSE(faces(right));
    unit.LookAt(right);
    EXPECT_TRUE(faces(right));
}

// Opacity of the duel's grass patch, after one more frame.
class GrassPatch {
public:
    explicit GrassPatch(engine::World& world)
        : grass_(*world.FindComponent<GrassItemCtrl>()),
          renderer_(*grass_.Get<engine::Renderer>()) {}
    float alpha() const { return renderer_.drawnMaterial()->color().a; }
    bool shared() const { return renderer_.drawnMaterial() == renderer_.sharedMaterial().Get(); }
    Vector3 position() const { return grass_.transform().position(); }
    float halfWidth() const { return grass_.transform().worldScale().x * 0.5f; }
    int unitsInside() const { return grass_.unitsCountInsideGrass(); }

private:
    GrassItemCtrl& grass_;
    engine::Renderer& renderer_;
};

TEST_F(UnitRules, GrassFadesToHalfOverHalfASecondForOurUnitsOnly) {
    GrassPatch patch(world());
    UnitItemBaseCtrl& ours = player();
    UnitItemBaseCtrl& ally =
        *stage().ourTeam.at(ours.instanceId == stage().ourTeam.at(0)->instanceId ? 1 : 0);
    const auto into = [&](UnitItemBaseCtrl& unit) {
        unit.SetPosition(patch.position().x, patch.position().z);
    };
    const auto away = [](UnitItemBaseCtrl& unit) { unit.SetPosition(0.0f, 0.0f); };
    // Steps until the opacity starts to change, then returns when that was.
    const auto fadeStart = [&] {
        const float before = patch.alpha();
        for (int frame = 0; frame < 10 && patch.alpha() == before; ++frame) {
            arena_.Step();
        }
        return arena_.time() - kFrame;
    };

    // An enemy inside: concealed, but the patch keeps its look.
    into(enemy(0));
    arena_.StepUntil(arena_.time() + 0.6f);
    EXPECT_TRUE(enemy(0).isInsideGrass);
    EXPECT_EQ(patch.alpha(), 1.0f);
    EXPECT_TRUE(patch.shared());
    away(enemy(0));
    arena_.StepUntil(arena_.time() + 0.1f);
    EXPECT_FALSE(enemy(0).isInsideGrass);

    into(ours);
    const float start = fadeStart();
    arena_.StepUntil(start + 0.25f);
    EXPECT_NEAR(patch.alpha(), 0.75f, 0.035f);
    arena_.StepUntil(start + 0.5f + 2.0f * kFrame);
    EXPECT_EQ(patch.alpha(), 0.5f);
    EXPECT_FALSE(patch.shared());
    EXPECT_TRUE(ours.isInsideGrass);

    // A second unit of ours comes and the first leaves: still half.
    into(ally);
    arena_.StepUntil(arena_.time() + 0.3f);
    away(ours);
    arena_.StepUntil(arena_.time() + 0.6f);
    EXPECT_EQ(patch.alpha(), 0.5f);
    EXPECT_FALSE(ours.isInsideGrass);

    // The last leaves: back to opaque over a full fade, then the shared material again.
    away(ally);
    const float back = fadeStart();
    arena_.StepUntil(back + 0.45f);
    EXPECT_LT(patch.alpha(), 1.0f);
    arena_.StepUntil(back + 0.5f + 2.0f * kFrame);
    EXPECT_EQ(patch.alpha(), 1.0f);
    EXPECT_TRUE(patch.shared());

    // Leaving 0.2 s after entering turns the fade round near 0.8, and the way back is a full
    // half second.
    into(ours);
    const float again = fadeStart();
    arena_.StepUntil(again + 0.2f);
    away(ours);
    const float turn = fadeStart();
    EXPECT_NEAR(patch.alpha(), 0.8f, 0.04f);
    arena_.StepUntil(turn + 0.45f);
    EXPECT_LT(patch.alpha(), 1.0f);
    arena_.StepUntil(turn + 0.5f + 2.0f * kFrame);
    EXPECT_EQ(patch.alpha(), 1.0f);
}

// Walking in, through and out by the far side, and stopping just outside: the first physics
// step after the grass sphere has left lets the unit go, and the patch fades back.
TEST_F(UnitRules, GrassReleasesAUnitThatLeftByTheFarSideOnTheNextPhysicsStep) {
    GrassPatch patch(world());
    UnitItemBaseCtrl& unit = player();
    const Vector3 centre = patch.position();
    // The sphere rides at the patch's height, so its gap to the patch lies along x alone.
    const float reach = patch.halfWidth() + unit.GrassDetectingCollider->radius();
    const auto gap = [&] { return std::abs(unit.transform().position().x - centre.x) - reach; };
    unit.SetPosition(centre.x - reach - 0.5f, centre.z);

    bool wasInside = false;
    float physicsTimeBefore = 0.0f; // as the last move's frame began
    while (gap() <= 0.0f || unit.transform().position().x < centre.x) {
        unit.Move(Vector3::Right());
        physicsTimeBefore = world().clock.physicsTime();
        arena_.Step();
        wasInside = wasInside || unit.isInsideGrass;
        ASSERT_LT(arena_.time(), 10.0f) << "the unit never got past the patch";
    }
    unit.StopMove();
    ASSERT_TRUE(wasInside);
    ASSERT_LT(gap(), unit.speed * kFrame); // just outside
    EXPECT_LT(patch.alpha(), 1.0f);

    while (world().clock.physicsTime() == physicsTimeBefore) {
        arena_.Step(); // a frame without a physics step
    }
    EXPECT_FALSE(unit.isInsideGrass);
    EXPECT_EQ(patch.unitsInside(), 0);
    arena_.StepUntil(arena_.time() + 0.5f + 2.0f * kFrame);
    EXPECT_FALSE(unit.isInsideGrass);
    EXPECT_EQ(patch.alpha(), 1.0f);
    EXPECT_TRUE(patch.shared());
}

TEST_F(UnitRules, AiWandersToGrassStopsWithinOneUnitAndWaitsForTheNextDecision) {
    UnitItemBaseCtrl& unit = enemy(0);
    const Vector3 point = unit.transform().position() + Vector3{3.0f, 0.0f, 0.0f};
    stage().GrassPositions.at(0)->transform().SetPosition(point);
    UnitItemAIHelperCtrl& ai = *unit.aiHelper;
    ai.SetEnabled(true);
    arena_.Step();
    ASSERT_TRUE(ai.targetFound());
    const float decided = arena_.time();
    EXPECT_EQ(ai.targetUnit(), nullptr);
    EXPECT_EQ(ai.targetPosition(), point);

    while (ai.targetFound()) {
        arena_.Step();
    }
    const float length = arena_.time() - decided;
    EXPECT_TRUE(std::abs(length - 2.0f) < 1.5f * kFrame || std::abs(length - 3.0f) < 1.5f * kFrame)
        << length;
    const float distance = engine::Distance(unit.transform().position(), point);
    EXPECT_LT(distance, 1.0f);
    EXPECT_GT(distance, 1.0f - 2.0f * unit.speed * kFrame);
    EXPECT_FALSE(unit.isMoving());
    EXPECT_EQ(unit.currentState(), Common::State::IDLE);
    // The deciding frame does not move the unit.
    const Vector3 before = unit.transform().position();
    arena_.Step();
    EXPECT_EQ(unit.transform().position(), before);
}

TEST_F(UnitRules, AiChasesAnEnemySixAwayThenStandsAndFiresOncePerReload) {
    UnitItemBaseCtrl& unit = enemy(1);
    unit.SetPosition(0.0f, 6.0f);
    unit.aiHelper->SetEnabled(true);
    arena_.Step();
    ASSERT_NE(unit.aiHelper->targetUnit(), nullptr);
    EXPECT_TRUE(unit.aiHelper->targetUnit()->isOurTeam);

    std::vector<float> shots;
    const float end = arena_.time() + 1.9f; // within the shortest decision
    while (arena_.time() < end) {
        const int before = BulletsInFlight();
        arena_.Step();
        if (BulletsInFlight() > before) {
            shots.push_back(arena_.time());
        }
    }
    const float distance = engine::Distance(unit.transform().position(), Vector3::Zero());
    EXPECT_LT(distance, 5.0f);
    EXPECT_GT(distance, 5.0f - 2.0f * unit.speed * kFrame);
    EXPECT_FALSE(unit.isMoving());
    ASSERT_FALSE(shots.empty());
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GT(shots[i] - shots[i - 1], unit.reloadTime);
    }
}

// Before the loading window has spawned the stage the rosters are empty: an AI unit added
// that early has no enemy to find and wanders, without an error each frame.
TEST(UnitRulesBeforeTheStage, AnAiUnitAddedEarlyFindsNoEnemyAndWanders) {
    ArenaWorld arena(arena_test::DataFile("duel.scene.json"), 1);
    arena.Step();
    SceneController& scene = *SceneController::instance(arena.world());
    UnitItemBaseCtrl& early = scene.AddUnitItem(0, -1, 0.0f, 0.0f, false);
    early.aiHelper->SetEnabled(true);
    for (int frame = 0; frame < 3; ++frame) {
        arena.Step();
    }
    ASSERT_FALSE(scene.stageStarted());
    EXPECT_TRUE(early.aiHelper->targetFound());
    EXPECT_EQ(early.aiHelper->targetUnit(), nullptr);
    EXPECT_EQ(arena.world().log.CountOf(engine::LogLevel::Error), 0);
}

TEST(Windows, ProgressIsClampedAndHidingKeepsTheWindow) {
    ArenaWorld arena(arena_test::DataFile("duel.scene.json"), 1);
    arena.Step();
    LoadingWindowCtrl& window = *arena.world().FindComponent<LoadingWindowCtrl>();
    ProgressPanelCtrl& panel = *window.ProgressPanel;
    const struct {
        float progress;
        const char* text;
        float width;
    } cases[] = {{-0.5f, "0%", 0.0f}, {1.7f, "100%", 225.0f}, {0.4f, "40%", 90.0f}};
    for (const auto& c : cases) {
        panel.SetProgress(c.progress);
        EXPECT_EQ(panel.PercentageText->text, c.text);
        EXPECT_NEAR(panel.ProgressFiller->width(), c.width, 1e-3f);
    }
    window.Hide();
    arena.Step();
    EXPECT_FALSE(window.object().active());
    window.Unhide();
    arena.Step();
    EXPECT_TRUE(window.object().active());
    EXPECT_EQ(arena.world().FindComponents<ClosableWindowCtrl>().size(), 1u);
}

} // namespace
