// The rules of one unit against placed enemies, on small scenes run inside the test as the game
// program runs them: a player's unit at the origin facing +Z, three enemies placed per case, the
// computer's units standing still.
#include "arena_world.h"
#include "game_run.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace arena_test;

namespace {

// Red, green, blue and alpha as the dump writes them, compared exactly.
const nlohmann::json kRed = nlohmann::json::array({1.0, 0.0, 0.0, 1.0});
const nlohmann::json kGreen = nlohmann::json::array({0.0, 1.0, 0.0, 1.0});

constexpr float kFrame = 1.0f / 60.0f;

// The first traced state at or after a time of the game.
const nlohmann::json& StateAt(const GameResult& result, float time) {
    // Takes the trace to be in order of time. The slack of 1e-4 lets a frame count whose time was
    // rounded to just below the one asked for.
    for (const nlohmann::json& state : result.trace) {
        if (state.at("time").get<float>() >= time - 1e-4f) {
            return state;
        }
    }
    // Records the failure but still returns the final state, so the caller has something to read
    // and carries on.
    ADD_FAILURE() << "no state at " << time << " s";
    return result.dump;
}

// The stage lists its team as object paths, so the slot's path is looked up again in the same
// dump. The result refers into that dump, which has to outlive it.
const nlohmann::json& Enemy(const nlohmann::json& dump, int slot) {
    const nlohmann::json& stage = FieldsOf(ObjectAt(dump, "Stage"), "StageItemCtrl");
    return ObjectAt(dump, stage.at("enemyTeam").at(slot).get<std::string>());
}

// The size check comes first because the loop indexes both vectors. As an ASSERT it leaves only
// this function, and the calling test goes on.
void ExpectVec(const nlohmann::json& value, const std::vector<float>& expected,
               float tolerance = 1e-4f) {
    const std::vector<float> actual = Vec(value);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

// One placement of enemies, grass and wall, with the direction the unit should aim in. {0, 0, 1}
// is the unit's starting direction and means that no enemy qualified.
struct TargetCase {
    const char* what;
    Moves moves;
    std::vector<float> aim; // after one tap on the attack stick
};

TEST(Duel, TargetSearchTakesTheHighestQualifyingSlotAlongAClearLineOfFire) {
    // Distances are from the player's unit at the origin. In the first case slot 0 is nearer at 3
    // and slot 1 stands at 6 on the other side; the expected aim of -X shows that the slot number
    // decides, not nearness.
    const TargetCase cases[] = {
        {"slot 1 at 6 over slot 0 at 3",
         {{"enemy0", {3, 0, 0}}, {"enemy1", {-6, 0, 0}}},
         {-1, 0, 0}},
        {"slot 2 over slots 0 and 1",
         {{"enemy0", {3, 0, 0}}, {"enemy1", {-3, 0, 0}}, {"enemy2", {0, 0, -5}}},
         {0, 0, -1}},
        {"exactly 7.0 is too far", {{"enemy0", {7, 0, 0}}}, {0, 0, 1}},
        {"6.99 qualifies", {{"enemy0", {6.99f, 0, 0}}}, {1, 0, 0}},
        {"in grass at 1.9", {{"enemy0", {1.9f, 0, 0}}, {"grass", {1.9f, 0.5f, 0}}}, {1, 0, 0}},
        {"in grass at exactly 2.0", {{"enemy0", {2, 0, 0}}, {"grass", {2, 0.5f, 0}}}, {1, 0, 0}},
        {"in grass at 2.1", {{"enemy0", {2.1f, 0, 0}}, {"grass", {2.1f, 0.5f, 0}}}, {0, 0, 1}},
        {"in grass at 3", {{"enemy0", {-3, 0, 0}}, {"grass", {-3, 0.5f, 0}}}, {0, 0, 1}},
        {"an obstacle 50 away along the aim blocks every candidate",
         {{"enemy0", {3, 0, 0}}, {"wall", {0, 1, 50}}},
         {0, 0, 1}},
        {"an enemy on the ray before the obstacle lets the search go on",
         {{"enemy0", {0, 0, 3}}, {"enemy1", {-4, 0, 0}}, {"wall", {0, 1, 50}}},
         {-1, 0, 0}},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a run of its own, so no aim or shot carries over from the one before.
        const GameResult result = RunInside({.scene = SceneVariant("duel.scene.json", c.moves),
                                             .frames = 100,
                                             .input = TouchScript({Tap(2, 1.5f, kAttacker)})});
        const nlohmann::json& player = FieldsOf(PlayerOf(result.dump), "UnitItemBaseCtrl");
        ExpectVec(player.at("_aimDirectionVector"), c.aim);
        // The run ends after 100 frames, about 1.67 s. That is soon after the finger lifts at 1.55
        // s and within the half second a unit stays in ATTACK after a shot.
        EXPECT_EQ(player.at("_currentState"), "ATTACK");
        // The shot is fired even in the cases where no enemy qualifies.
        EXPECT_GT(player.at("_lastShootedTime").get<float>(), 1.3f);
        EXPECT_EQ(LogLines(result.dump, "error"), std::vector<std::string>{});
    }
}

TEST(Duel, AimIndicatorEndsAtTheFirstObstacleAndTheShotLivesAsLongAsItsRange) {
    // A wall whose face is 2.5 units ahead; aim at it, then to the right, then at it and let go.
    std::set<int> frames = Frames(148, 170);
    // At 60 frames a second, 148 to 170 surround the release at 2.5 s and the whole flight, and
    // 176 to 184 surround the return to IDLE near 3.0 s. Frames 114 and 135 are 1.9 s and 2.25 s,
    // one inside each of the first two aims.
    frames.merge(Frames(176, 184));
    frames.insert({114, 135});
    const GameResult result = RunInside(
        {.scene = SceneVariant("duel.scene.json", {{"wall", {0, 1, 3}}}),
         .frames = 190,
         .input = TouchScript({{2,
                                1.5f,
                                kAttacker,
                                {{1.55f, {1080, 230}}, {2.0f, {1130, 180}}, {2.3f, {1080, 230}}},
                                2.5f}})},
        frames);
    const std::string player = PlayerOf(result.dump).at("path");
    // The indicator's Z scale is its length in units and its Y angle is the aim, with 0 along +Z
    // and 90 along +X.
    const std::string indicator = player + "/AttackRange";

    const nlohmann::json& atWall = ObjectAt(StateAt(result, 1.9f), indicator);
    EXPECT_TRUE(atWall.at("active").get<bool>());
    // Cut short at the wall face 2.5 units ahead.
    ExpectVec(atWall.at("scale"), {1, 1, 2.5f}, 1e-3f);
    EXPECT_NEAR(atWall.at("angles")[1].get<float>(), 0.0f, 0.01f);
    const nlohmann::json& clear = ObjectAt(StateAt(result, 2.25f), indicator);
    // Nothing stands to the right, so the indicator has its full length of 4.
    ExpectVec(clear.at("scale"), {1, 1, 4});
    EXPECT_NEAR(clear.at("angles")[1].get<float>(), 90.0f, 0.01f);
    // Aiming alone does not change the state; only the shot does.
    EXPECT_EQ(
        FieldsOf(ObjectAt(StateAt(result, 2.25f), player), "UnitItemBaseCtrl").at("_currentState"),
        "IDLE");

    // Released at 2.5 s: one shot with range 2.5, the indicator hidden from the next step on.
    int bulletFrames = 0;
    // Bullet and muzzle lifetimes are counted in dumped frames, so the frames around the shot have
    // to be dumped without a gap.
    int muzzleFrames = 0;
    float shotAt = -1.0f;
    // Negative means not seen yet, for this time and for shotAt.
    float idleAgainAt = -1.0f;
    for (const nlohmann::json& state : result.trace) {
        const float time = state.at("time");
        if (time < 1.4f) {
            continue; // before the spawn
        }
        const auto bullets = ChildrenNamed(state, "SceneController", "Bullet");
        ASSERT_LE(bullets.size(), 1u);
        if (!bullets.empty()) {
            const nlohmann::json& bullet = FieldsOf(*bullets.front(), "BulletCtrl");
            // The bullet's range is the length the indicator had at the release, not the full 4.
            EXPECT_EQ(bullet.at("_maxDistance").get<float>(), 2.5f);
            EXPECT_EQ(bullet.at("_velocity").get<float>(), 30.0f);
            ExpectVec(bullet.at("_moveDirection"), {0, 0, 1});
            // Keeps the time of the first frame that shows the bullet.
            shotAt = shotAt < 0.0f ? time : shotAt;
            ++bulletFrames;
        }
        const auto muzzles = ChildrenNamed(state, "ParticlesContainer", "MuzzleFlash");
        if (!muzzles.empty()) {
            EXPECT_NEAR(muzzles.front()->at("angles")[1].get<float>(), 0.0f, 0.01f);
            ++muzzleFrames;
        }
        const nlohmann::json& unit = FieldsOf(ObjectAt(state, player), "UnitItemBaseCtrl");
        // The unit is also IDLE while it aims, so IDLE counts only once a bullet has been seen.
        if (shotAt > 0.0f && idleAgainAt < 0.0f && unit.at("_currentState") == "IDLE") {
            idleAgainAt = time;
        }
        // Leaves one and a half frames for the step that handles the release.
        if (time > 2.5f + 1.5f * kFrame) {
            EXPECT_FALSE(ObjectAt(state, indicator).at("active").get<bool>()) << time;
        }
    }
    EXPECT_NEAR(shotAt, 2.5f, 1.5f * kFrame);
    // At 30 units a second the 2.5 units take 0.083 s, which is 5 frames; 4 to 6 pass.
    EXPECT_NEAR(bulletFrames * kFrame, 2.5f / 30.0f, 1.5f * kFrame);
    // The flash lasts 0.125 s for this range, which is 7.5 frames; 6 to 9 pass.
    EXPECT_NEAR(muzzleFrames * kFrame, 2.5f / 20.0f, 1.5f * kFrame);
    EXPECT_NEAR(idleAgainAt - shotAt, 0.5f, 1.5f * kFrame);
}

TEST(Duel, FiveHitsKillAndRespawnAtTheTeamsSpawnPointOne) {
    // Slot 0 stands 3 units ahead; spawn point 1 is raised, and its height is kept on respawn.
    std::vector<Stroke> taps;
    // The taps are 1.2 s apart, longer than the half second of ATTACK that follows a shot.
    for (const float at : {1.5f, 2.7f, 3.9f, 5.1f, 6.3f}) {
        taps.push_back(Tap(2, at, kAttacker));
    }
    // These are 1.4 s, before the first tap, then 2.4, 3.6, 4.8, 6.0 and 6.9 s, each after one tap
    // has hit and before the next. They have to match the times in steps below.
    const std::set<int> frames{84, 144, 216, 288, 360, 414};
    const GameResult result =
        RunInside({.scene = SceneVariant("duel.scene.json",
                                         {{"enemy0", {0, 0, 3}}, {"enemy1", {6, 1.5f, 20}}}),
                   .frames = 420,
                   .input = TouchScript(taps)},
                  frames);
    const nlohmann::json& first = StateAt(result, 1.4f);
    const std::string target = Enemy(first, 0).at("path");
    const std::string bar = target + "/UIContainer/UnitPanel/Billboard/EnergyFiller";
    // Width and colour are read while the unit is still at full health, as the base for the later
    // comparisons.
    const float fullWidth = FieldsOf(ObjectAt(first, bar), "SpriteRenderer").at("size")[0];
    const nlohmann::json defaultColour =
        FieldsOf(ObjectAt(first, target + "/UIContainer/UnitPanel"), "UnitItemUICtrl")
            .at("_energyFillerDefaultColor");

    struct Expected {
        float time;
        float health;
        float share;
        bool red;
    };
    // Each hit takes 2 of 10 health. The bar keeps its default colour at a share of 0.6 and is red
    // at 0.4. By the last row the fifth hit has killed the unit, so it shows the respawned one
    // with full health and the default colour.
    const Expected steps[] = {{2.4f, 8, 0.8f, false},
                              {3.6f, 6, 0.6f, false},
                              {4.8f, 4, 0.4f, true},
                              {6.0f, 2, 0.2f, true},
                              {6.9f, 10, 1.0f, false}};
    for (const Expected& step : steps) {
        SCOPED_TRACE(step.time);
        const nlohmann::json& state = StateAt(result, step.time);
        EXPECT_EQ(FieldsOf(ObjectAt(state, target), "UnitItemBaseCtrl").at("currentHealth"),
                  step.health);
        const nlohmann::json& filler = FieldsOf(ObjectAt(state, bar), "SpriteRenderer");
        EXPECT_NEAR(filler.at("size")[0].get<float>(), fullWidth * step.share, 1e-5f);
        EXPECT_EQ(filler.at("color"), (step.red ? kRed : defaultColour));
    }
    const nlohmann::json& end = result.dump;
    const nlohmann::json& respawned = ObjectAt(end, target);
    ExpectVec(respawned.at("position"), {6, 1.5f, 20});
    // The respawned enemy faces -Z again, as its team does at the start.
    EXPECT_NEAR(respawned.at("angles")[1].get<float>(), 180.0f, 0.01f);
    EXPECT_FALSE(FieldsOf(respawned, "UnitItemBaseCtrl").at("isKilled").get<bool>());
    const auto effects = ChildrenNamed(end, "ParticlesContainer", "DeathEffect");
    // An ASSERT, because front() below needs an element.
    ASSERT_EQ(effects.size(), 1u);
    // The effect stays where the unit died and does not follow it to the spawn point.
    ExpectVec(effects.front()->at("position"), {0, 0, 3});
    EXPECT_EQ(FieldsOf(*effects.front(), "ParticleSystem").at("particleColor"), kRed)
        << "the burst in the enemy's red";
    // Every hit flashes where the bullet met the target, a little short of its centre.
    const auto hits = ChildrenNamed(end, "ParticlesContainer", "HitEffect");
    EXPECT_EQ(hits.size(), 5u);
    for (const nlohmann::json* hit : hits) {
        EXPECT_NEAR(Vec(hit->at("position"))[2], 3.0f, 0.6f);
    }

    // Our own units stand where the shots start: the bullets pass them.
    for (const nlohmann::json* unit : UnitsOf(end)) {
        const nlohmann::json& fields = FieldsOf(*unit, "UnitItemBaseCtrl");
        if (fields.at("isOurTeam").get<bool>()) {
            EXPECT_EQ(fields.at("currentHealth"), 10.0f);
        }
        const std::string panel = unit->at("path").get<std::string>() + "/UIContainer/UnitPanel";
        EXPECT_EQ(FieldsOf(ObjectAt(end, panel + "/BottomCircle"), "SpriteRenderer").at("color"),
                  (fields.at("isOurTeam").get<bool>() ? kGreen : kRed));
        // The path identifies a unit within one dump.
        const bool isPlayer = unit->at("path") == PlayerOf(end).at("path");
        EXPECT_EQ(ObjectAt(end, panel + "/NavigationCircle").at("active").get<bool>(), isPlayer);
        if (isPlayer) {
            const nlohmann::json colour =
                FieldsOf(ObjectAt(end, panel + "/Billboard/EnergyFiller"), "SpriteRenderer")
                    .at("color");
            // 235/255 is 0.92156863 and 4/255 is 0.015686275. These have no exact binary form,
            // hence the small tolerance.
            ExpectVec(colour, {1.0f, 0.92156863f, 0.015686275f, 1.0f}, 1e-6f);
        }
    }
}

TEST(Duel, NavigationStickNumbersMovementAndMarker) {
    // The frames come in pairs, such as 102 and 103 for 1.7 s, because stepOf subtracts two
    // neighbouring states.
    const std::set<int> frames{102, 103, 114, 115, 126, 127, 144, 145};
    const GameResult result =
        RunInside({.scene = DataFile("duel.scene.json"),
                   .frames = 165,
                   .input = TouchScript(
                       {{1, 1.5f, {500, 300}, {{1.55f, {530, 340}}, {1.8f, {600, 300}}}, 2.0f},
                        {1, 2.2f, {300, 300}, {{2.25f, {301, 300}}}, 2.6f}})},
                  frames);
    const std::string stick = "UI/Canvas/WindowOverlay/GameOverlayWindow/NavigatorJoystick";
    const std::string player = PlayerOf(result.dump).at("path");
    const std::string marker = player + "/UIContainer/UnitPanel/NavigationCircle";
    // Returns a copy of the object, not a reference into the trace.
    const auto unitAt = [&](float time) { return ObjectAt(StateAt(result, time), player); };
    const auto stepOf = [&](float time) {
        const std::vector<float> a = Vec(unitAt(time).at("position"));
        const std::vector<float> b = Vec(unitAt(time + kFrame).at("position"));
        return std::vector<float>{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    };
    // 2 units a second over 60 frames is about 0.033 units.
    const float step = 2.0f / 60.0f; // full speed, one frame

    struct Expected {
        float time;
        // The stick's input, the knob's offset in its container, the container's position, the
        // marker's offset from the panel, and the unit's movement in one frame.
        std::vector<float> input, knob, container, marker, move;
    };
    // The knob travels at most 50 from the press. A drag of (30, 40) is exactly 50 long and gives
    // (0.6, 0.8); a drag of 100 to the right is held at 50 and gives (1, 0). After the lift the
    // container is back at (200, 180). A drag of 1 gives an input of only 0.02, yet the marker and
    // the movement are full, so only the direction counts.
    const Expected cases[] = {
        {1.7f,
         {0.6f, 0.8f},
         {30, 40},
         {500, 300, 0},
         {0.6f, 0, 0.8f},
         {0.6f * step, 0, 0.8f * step}},
        {1.9f, {1, 0}, {50, 0}, {500, 300, 0}, {1, 0, 0}, {step, 0, 0}},
        {2.1f, {0, 0}, {0, 0}, {200, 180, 0}, {0, 0, 0}, {0, 0, 0}},
        {2.4f, {0.02f, 0}, {1, 0}, {300, 300, 0}, {1, 0, 0}, {step, 0, 0}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.time);
        const nlohmann::json& state = StateAt(result, c.time);
        ExpectVec(FieldsOf(ObjectAt(state, stick), "JoystickComponentCtrl").at("inputVector"),
                  c.input, 1e-5f);
        ExpectVec(
            FieldsOf(ObjectAt(state, stick + "/Container/Handle"), "UiRect").at("anchoredPosition"),
            c.knob, 1e-3f);
        ExpectVec(ObjectAt(state, stick + "/Container").at("position"), c.container, 1e-3f);
        const std::vector<float> panel =
            Vec(ObjectAt(state, player + "/UIContainer/UnitPanel").at("position"));
        // The marker is measured from the panel, because both travel with the unit.
        const std::vector<float> circle = Vec(ObjectAt(state, marker).at("position"));
        ExpectVec(nlohmann::json{circle[0] - panel[0], circle[1] - panel[1], circle[2] - panel[2]},
                  c.marker, 1e-4f);
        ExpectVec(nlohmann::json(stepOf(c.time)), c.move, 1e-4f);
    }
    // The copy needs a name: FieldsOf returns a reference into it, which would dangle if the copy
    // were a temporary.
    const nlohmann::json stoppedUnit = unitAt(2.1f);
    const nlohmann::json& stopped = FieldsOf(stoppedUnit, "UnitItemBaseCtrl");
    EXPECT_FALSE(stopped.at("_isMoving").get<bool>());
    EXPECT_EQ(stopped.at("_currentState"), "IDLE");
}

TEST(Duel, UnitSlidesAlongAWallAndTheCameraTrailsAlongZWithoutOvershoot) {
    // Walk at (0.6, 0.8) into a wall whose face looks along -Z, 2.5 units ahead.
    const std::set<int> frames = Frames(84, 420, 6);
    const GameResult result =
        RunInside({.scene = SceneVariant("duel.scene.json", {{"wall", {0, 1, 3}}}),
                   .frames = 420,
                   .input = TouchScript({{1, 1.5f, kNavigator, {{1.55f, {230, 220}}}, 4.0f}})},
                  frames);
    const std::string player = PlayerOf(result.dump).at("path");
    int sliding = 0;
    int facingX = 0;
    std::vector<float> last;
    // Large enough that the first sample always passes the shrinking check.
    float lastGap = 1e9f;
    for (const nlohmann::json& state : result.trace) {
        const float time = state.at("time");
        const nlohmann::json& unit = ObjectAt(state, player);
        const nlohmann::json& fields = FieldsOf(unit, "UnitItemBaseCtrl");
        const std::vector<float> position = Vec(unit.at("position"));
        const std::vector<float> rig = Vec(ObjectAt(state, "CameraRig").at("position"));
        // The rig follows along Z only, so X and Y stay exactly as they started even while the
        // unit slides along X.
        EXPECT_EQ(rig[0], 0.0f);
        EXPECT_EQ(rig[1], 14.0f);
        // The movement is measured from the previous sample, so the first one cannot be used.
        if (time > 2.0f && time < 3.9f && fields.at("_isCollidingWithObstacle").get<bool>() &&
            !last.empty()) {
            // Along +X, held off the wall face at z = 2.5 by the body's radius. A frame without a
            // physics step now and then ends the contact for one diagonal step, so the slide
            // makes at least five sixths of full speed.
            ExpectVec(fields.at("_collisionVector"), {0, 0, -1}, 0.0f);
            // Samples are six frames apart, so full speed covers 0.2 units between them and five
            // sixths of that is about 0.167.
            const float fullSpeed = 6 * 2.0f / 60.0f;
            EXPECT_GE(position[0] - last[0], fullSpeed * 5.0f / 6.0f - 1e-4f) << time;
            EXPECT_LE(position[0] - last[0], fullSpeed + 1e-4f) << time;
            // The wall face at 2.5 less a body radius of 0.45.
            EXPECT_NEAR(position[2], 2.05f, 0.02f) << time;
            // Counted and not demanded of every sample, since a frame without contact may turn the
            // unit back to the diagonal.
            facingX += std::abs(unit.at("angles")[1].get<float>() - 90.0f) < 0.01f ? 1 : 0;
            ++sliding;
        }
        // The rig started 20 units behind its first goal; once the unit is held by the wall
        // its Z stands still, and the rig closes in on 10 behind it without passing.
        if (time > 2.9f && time < 3.9f) {
            // The distance the rig still has to go to its goal; a negative value would mean it
            // went past.
            const float gap = position[2] - 10.0f - rig[2];
            EXPECT_GE(gap, -1e-4f) << time;
            EXPECT_LE(gap, lastGap + 1e-6f) << time;
            lastGap = gap;
        }
        last = position;
    }
    // The window holds about 18 samples, and at least half must show contact, or the checks inside
    // the branch would hardly have run.
    EXPECT_GE(sliding, 9) << "samples of sliding along the wall";
    // At least three quarters, written without division: with 9 sliding samples, 7 must face along
    // X, as 28 >= 27.
    EXPECT_GE(facingX * 4, sliding * 3) << "samples facing along the slide";
    EXPECT_LT(lastGap, 0.01f);
}

} // namespace
