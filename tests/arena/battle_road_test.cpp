// One whole battle on the real arena scene with the demo input, checked on every frame.
#include "arena_world.h"
#include "game_run.h"

#include "app/state_dump.h"
#include "arena/scene/camera_controller1.h"
#include "arena/scene/grass_item_ctrl.h"
#include "arena/scene/scene_controller.h"
#include "arena/scene/stage_item_ctrl.h"
#include "arena/ui/base/closable_window_ctrl.h"
#include "arena/ui/base/progress_panel_ctrl.h"
#include "arena/ui/windows/game_overlay_window_ctrl.h"
#include "arena/ui/windows/loading_window_ctrl.h"
#include "arena/unit/ai/unit_item_ai_helper_ctrl.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using arena_test::ArenaWorld;

namespace {

// One frame in seconds. Time tolerances below are multiples of it, so 1.5f * kFrame allows about
// 0.025 s.
constexpr float kFrame = 1.0f / 60.0f;
// With this seed and the demo input, a unit is killed and respawned well within the run.
constexpr unsigned kSeed = 5;
constexpr float kBattleEnd = 40.0f; // seconds of game time

// A stage of the loading bar, holding until the next entry's from. The filler is 225 wide at 100%,
// so 30% gives 67.5.
struct LoadingStep {
    float from; // seconds of game time
    const char* text;
    float width;
};

// Steps the arena until the first units exist and leaves the world in that very frame, which
// CheckSpawn needs. An ASSERT here only returns from this function, so the caller has to wrap the
// call to stop the test.
void CheckLoading(ArenaWorld& arena) {
    engine::World& world = arena.world();
    const auto windows = world.FindComponents<ClosableWindowCtrl>();
    ASSERT_EQ(windows.size(), 1u);
    auto* loading = dynamic_cast<LoadingWindowCtrl*>(windows.front());
    ASSERT_NE(loading, nullptr);
    const ProgressPanelCtrl& panel = *loading->ProgressPanel;
    EXPECT_EQ(panel.PercentageText->text, "0%");
    EXPECT_EQ(panel.ProgressFiller->width(), 0.0f);
    EXPECT_FALSE(SceneController::instance(world)->Design->activeInTree());

    const LoadingStep steps[] = {{0.0f, "0%", 0.0f},
                                 {0.5f, "30%", 67.5f},
                                 {0.7f, "40%", 90.0f},
                                 {0.9f, "80%", 180.0f},
                                 {1.1f, "100%", 225.0f}};
    while (world.FindComponents<UnitItemBaseCtrl>().empty()) {
        arena.Step();
        // Bounds the loop: without it, a scene that spawns no units would step forever.
        ASSERT_LT(arena.time(), 1.3f + 1.5f * kFrame) << "no units by 1.3 s";
        const float t = arena.time();
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            // The last step has no successor and ends at the spawn at 1.3 s. With one frame cut
            // from both ends, the 30% step is checked from about 0.517 s to 0.683 s.
            const float next = i + 1 < std::size(steps) ? steps[i + 1].from : 1.3f;
            // Frames within one frame of a step may show either side of it.
            if (t >= steps[i].from + kFrame && t < next - kFrame) {
                EXPECT_EQ(panel.PercentageText->text, steps[i].text) << "at " << t << " s";
                EXPECT_NEAR(panel.ProgressFiller->width(), steps[i].width, 1e-3f);
            }
        }
    }
    // Together with the limit inside the loop this puts the spawn between about 1.283 s and 1.325
    // s.
    EXPECT_GE(arena.time(), 1.3f - kFrame);
}

// Has to run before the next Step: positions, facing, state and health are compared exactly with
// their starting values, and a further frame could already change them.
void CheckSpawn(engine::World& world) {
    const SceneController& scene = *SceneController::instance(world);
    const StageItemCtrl& stage = *scene.Stage;
    ASSERT_EQ(scene.unitItemInstances().size(), 6u);
    // A duplicate id would leave this set with fewer than six entries.
    std::set<int> ids;
    for (const auto& [id, unit] : scene.unitItemInstances()) {
        EXPECT_GE(id, 10000);
        EXPECT_LT(id, 99999);
        EXPECT_EQ(unit->instanceId, id);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 6u);
    ASSERT_NE(scene.player, nullptr);
    EXPECT_TRUE(scene.player->isOurTeam);
    // Compares addresses, because the camera must follow the player's own transform and not merely
    // one at the same place.
    EXPECT_TRUE(CameraController1::instance(world)->target == &scene.player->transform());
    for (int slot = 0; slot < 3; ++slot) {
        for (const bool ours : {true, false}) {
            // The unit in a slot belongs to the spawn point with the same index in its own team's
            // list.
            const UnitItemBaseCtrl& unit = *(ours ? stage.ourTeam : stage.enemyTeam).at(slot);
            const engine::Vector3 spawn = (ours ? stage.OurTeamPositions : stage.EnemyTeamPositions)
                                              .at(slot)
                                              ->transform()
                                              .position();
            EXPECT_EQ(unit.isOurTeam, ours);
            // Only X and Z come from the spawn point; at the first spawn the unit stands at height
            // 0 whatever the point's height.
            EXPECT_EQ(unit.transform().position(), (engine::Vector3{spawn.x, 0.0f, spawn.z}));
            EXPECT_EQ(unit.transform().forward(),
                      ours ? engine::Vector3::Forward() : engine::Vector3::Back());
            // The helper steers each unit except the player's, which the touch input moves.
            EXPECT_EQ(unit.aiHelper->enabled(), &unit != scene.player.Get());
            EXPECT_FALSE(unit.AttackRangeComponent->object().active());
            EXPECT_EQ(unit.currentState(), Common::State::IDLE);
            EXPECT_EQ(unit.currentHealth, unit.healthPoints);
        }
    }
    // The overlay opens in the spawning frame; the loading window plays its "hide" meanwhile.
    EXPECT_NE(GameOverlayWindowCtrl::instance(world), nullptr);
}

// Counts hits and kills, and checks every kill: five hits, death effect where the unit stood,
// the unit back at its team's spawn point 1 with full health.
class HitWatch {
public:
    // Call once after each step. Hits and kills are worked out from the change in health since the
    // previous call, so a skipped frame could hide one or merge several.
    void Frame(engine::World& world) {
        const SceneController& scene = *SceneController::instance(world);
        const StageItemCtrl& stage = *scene.Stage;
        for (const auto& [id, ref] : scene.unitItemInstances()) {
            const UnitItemBaseCtrl& unit = *ref;
            // Tracks are keyed by id, so a unit has to keep its id through a respawn. A new id
            // would start an unseen track and the kill would go uncounted.
            Track& track = tracks_[id];
            const engine::Vector3 position = unit.transform().position();
            // The first sight of a unit has no earlier health to compare with, so it only fills
            // the track. A drop counts as one hit, however large it is.
            if (track.seen && unit.currentHealth < track.health) {
                ++hits_;
                ++track.hitsSinceFull;
            }
            // Death and respawn fall between two looks, so a kill shows as a jump from at most one
            // hit's worth of health to full. With 10 health and 2 a hit the frames show 8, 6, 4, 2
            // and then 10.
            if (track.seen && unit.currentHealth == unit.healthPoints &&
                track.health <= unit.hitPoints) {
                ++kills_;
                // The killing hit never shows as a drop, so four drops come before it and hits_
                // leaves it out.
                EXPECT_EQ(track.hitsSinceFull, 4) << "hits before the killing one";
                const auto& points =
                    unit.isOurTeam ? stage.OurTeamPositions : stage.EnemyTeamPositions;
                // The respawn happens in a physics step; the unit may walk one frame after it.
                EXPECT_LT(engine::Distance(position, points.at(1)->transform().position()), 0.1f);
                // The effect is looked for at the previous frame's position, since the current one
                // is already the spawn point.
                EXPECT_TRUE(HasDeathEffectNear(*scene.ParticlesContainer, track.position));
                track.hitsSinceFull = 0;
            }
            // Stored last, because the checks above still need the previous frame's values.
            track.seen = true;
            track.health = unit.currentHealth;
            track.position = position;
        }
    }
    int hits() const { return hits_; }
    int kills() const { return kills_; }

private:
    // What the previous frame showed of one unit, plus the drops counted since its last kill.
    struct Track {
        bool seen = false;
        float health = 0.0f;
        int hitsSinceFull = 0;
        engine::Vector3 position;
    };
    // Looks at direct children only, and the name has to match exactly.
    static bool HasDeathEffectNear(const engine::SceneObject& container, engine::Vector3 where) {
        for (const engine::Transform* child : container.transform().children()) {
            if (child->object().name == "DeathEffect" &&
                engine::Distance(child->position(), where) < 0.1f) {
                return true;
            }
        }
        return false;
    }
    std::map<int, Track> tracks_;
    int hits_ = 0;
    int kills_ = 0;
};

// Every patch our units enter fades to 0.5; once empty for a whole fade it is opaque again and
// drawn with its shared material.
class GrassWatch {
public:
    // Call once after each step, since emptiness is counted in calls and not in seconds.
    void Frame(engine::World& world) {
        for (GrassItemCtrl* grass : world.FindComponents<GrassItemCtrl>()) {
            const engine::Renderer& renderer = *grass->Get<engine::Renderer>();
            const float alpha = renderer.drawnMaterial()->color().a;
            Track& track = tracks_[grass];
            // Counts frames in a row without units; a single frame with a unit inside starts it
            // again from 0.
            track.emptyFrames = grass->unitsCountInsideGrass() > 0 ? 0 : track.emptyFrames + 1;
            if (grass->unitsCountInsideGrass() > 0 && alpha == 0.5f) {
                track.faded = true;
            }
            // Reached on the 32nd empty frame, a little over half a second. Patches that were
            // never entered get here too and must be opaque as well, but they add nothing to
            // returned_.
            if (track.emptyFrames > 31) {
                EXPECT_EQ(alpha, 1.0f);
                EXPECT_EQ(renderer.drawnMaterial(), renderer.sharedMaterial().Get());
                // The branch runs on every further empty frame, so clearing faded makes each fade
                // count once.
                returned_ += track.faded ? 1 : 0;
                track.faded = false;
            }
            EXPECT_GE(alpha, 0.5f);
        }
    }
    int fadesThatReturned() const { return returned_; }

private:
    struct Track {
        int emptyFrames = 0;
        bool faded = false;
    };
    std::map<const GrassItemCtrl*, Track> tracks_;
    int returned_ = 0;
};

// Decisions of the computer's units last 2 or 3 seconds.
class DecisionWatch {
public:
    // Call once after each step. It times the span from the first frame with targetFound() set to
    // the first frame with it cleared.
    void Frame(engine::World& world) {
        for (UnitItemAIHelperCtrl* ai : world.FindComponents<UnitItemAIHelperCtrl>()) {
            const float now = world.clock.gameTime();
            // A start of -1 means that no decision is running. try_emplace leaves an existing
            // entry alone, so a start time lasts across frames.
            auto [it, fresh] = taken_.try_emplace(ai, -1.0f);
            if (ai->targetFound() && it->second < 0.0f) {
                it->second = now;
            } else if (!ai->targetFound() && it->second >= 0.0f) {
                const float length = now - it->second;
                // Rounds to the nearest whole second, then checks how far off it was: 2.983 s
                // becomes 3 and passes with 0.017 s to spare, while 2.6 s also becomes 3 but fails
                // the tolerance.
                const int whole = static_cast<int>(std::lround(length));
                EXPECT_TRUE(whole == 2 || whole == 3) << length;
                EXPECT_NEAR(length, static_cast<float>(whole), 1.5f * kFrame);
                lengths_.insert(whole);
                it->second = -1.0f;
            }
        }
    }
    const std::set<int>& lengths() const { return lengths_; }

private:
    std::map<const UnitItemAIHelperCtrl*, float> taken_;
    std::set<int> lengths_;
};

TEST(BattleRoad, LoadingSpawnHitsKillsGrassAndCamera) {
    ArenaWorld arena(arena_test::DataFile("Arena"), kSeed,
                     std::filesystem::path(ARENA_ASSETS) / "input" / "arena_demo.json");
    engine::World& world = arena.world();
    // The order matters, as CheckSpawn inspects the frame in which CheckLoading stops. The wrapper
    // ends the test here if a helper gave up early.
    ASSERT_NO_FATAL_FAILURE(CheckLoading(arena));
    ASSERT_NO_FATAL_FAILURE(CheckSpawn(world));

    const CameraController1& camera = *CameraController1::instance(world);
    const engine::Vector3 rigStart = camera.transform().position();
    // Held for the whole battle, which relies on a respawn reusing the same unit object.
    const UnitItemBaseCtrl& player = *SceneController::instance(world)->player;
    HitWatch hits;
    GrassWatch grass;
    DecisionWatch decisions;
    // Distinct X positions of the player. More than one is needed at the end, or a rig that keeps
    // its X would prove nothing.
    std::set<float> playerXs;
    float lastGap = -1.0f; // camera's distance to its goal while the player stands still
    while (arena.time() < kBattleEnd) {
        const float before = camera.transform().position().z;
        arena.Step();
        hits.Frame(world);
        grass.Frame(world);
        decisions.Frame(world);
        EXPECT_FALSE(player.aiHelper->enabled());

        const engine::Vector3 rig = camera.transform().position();
        EXPECT_EQ(rig.x, rigStart.x);
        EXPECT_EQ(rig.y, rigStart.y);
        playerXs.insert(player.transform().position().x);
        // The demo lets the navigation stick rest from 3.6 s to 5.6 s: the rig glides to
        // 10 units behind the player and never passes that point.
        const float goal = player.transform().position().z + camera.distanceToTarget;
        // Stays about 0.1 s inside both ends of the rest, so that the player has stopped and has
        // not yet set off again.
        if (arena.time() > 3.7f && arena.time() < 5.5f) {
            const float gap = goal - rig.z;
            // The first frame in the window has no earlier gap to compare with. After that the gap
            // may only shrink towards 0, and the rig may not move back.
            if (lastGap >= 0.0f) {
                EXPECT_GE(gap, 0.0f);
                EXPECT_LE(gap, lastGap);
                EXPECT_GE(rig.z, before);
            }
            lastGap = gap;
        }
    }
    EXPECT_LT(lastGap, 0.01f);
    EXPECT_GT(playerXs.size(), 1u) << "the player moved along X, the rig did not";
    // One kill shows only four drops, so five hits need at least one more beyond it.
    EXPECT_GE(hits.hits(), 5);
    EXPECT_GE(hits.kills(), 1);
    EXPECT_GE(grass.fadesThatReturned(), 1);
    // Both lengths have to turn up, and no other.
    EXPECT_EQ(decisions.lengths(), (std::set<int>{2, 3}));

    const nlohmann::json dump = game_app::DumpState(world);
    // The class-wide instances, as the dump shows them on each controller.
    for (const auto& [path, type] :
         {std::pair{"SceneController", "SceneController"},
          {"UI", "UIController"},
          {"CameraRig", "CameraController1"},
          {"UI/Canvas/WindowOverlay/GameOverlayWindow", "GameOverlayWindowCtrl"}}) {
        EXPECT_EQ(arena_test::FieldsOf(arena_test::ObjectAt(dump, path), type).at("instance"),
                  path);
    }
    EXPECT_EQ(arena_test::LogLines(dump, "error"), std::vector<std::string>{});
    EXPECT_EQ(arena_test::LogLines(dump, "warning"), std::vector<std::string>{});
}

} // namespace
