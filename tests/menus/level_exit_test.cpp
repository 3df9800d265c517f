// The level exits: loading at once, the prompt and the "Use" button, and names the build
// list does not have.
#include "level_world.h"

#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "menus/level_load/loadlevel1.h"
#include "menus/level_load/on_trigger_load_level_v2.h"

#include <gtest/gtest.h>

namespace {

using level_test::LevelWorld;

// The gate stands at (0, 1, 0) with a box of size values (3, 2, 3), so the first point is its
// centre and the second, 20 units along x, is well clear of it.
constexpr engine::Vector3 kInside{0.0f, 1.0f, 0.0f};
constexpr engine::Vector3 kOutside{-20.0f, 1.0f, 0.0f};

// A gate with its prompt, and a player that starts where asked.
struct Gate {
    // The members below are initialised through this one, so it has to stay first. The player
    // comes last and is made in the constructor's initialiser list, because its start point is an
    // argument.
    LevelWorld level{LevelWorld::Frames::PhysicsSteps};
    engine::SceneObject& gate = level.Add("Gate", {0.0f, 1.0f, 0.0f});
    engine::SceneObject& prompt = level.Add("Prompt");
    OnTriggerLoadLevelV2& exit = gate.Add<OnTriggerLoadLevelV2>();
    engine::SceneObject& player;

    // The parameter hides the member of the same name, which is why the world is reached through
    // this-> here while the plain name is the scene to load.
    explicit Gate(engine::Vector3 start, const std::string& level = "MainMenu")
        : player(this->level.AddMover("Player", start)) {
        this->level.AddBox(gate, {3.0f, 2.0f, 3.0f}, true);
        exit.enterText = &prompt;
        exit.levelToLoad = level;
    }
    // Key events are queued and take effect in the following step. Letting go again in a second
    // step makes the next call a fresh press instead of a key that is still held.
    void PressUse() {
        engine::InputSystem::Of(level.world()).QueueKey(engine::Key::E, true);
        level.Step();
        engine::InputSystem::Of(level.world()).QueueKey(engine::Key::E, false);
        level.Step();
    }
    std::string scene() { return level.world().activeScene().name(); }
};

// The prompt is read two steps after every move, both on the way in and on the way out, so it has
// to follow the player and not just switch on once.
TEST(OnTriggerLoadLevelV2, ThePromptShowsWhileThePlayerIsInsideAndHidesWhenItLeaves) {
    Gate g(kOutside);
    g.level.Step(2);
    EXPECT_FALSE(g.prompt.active());
    g.player.transform().SetPosition(kInside);
    g.level.Step(2);
    EXPECT_TRUE(g.prompt.active());
    g.player.transform().SetPosition(kOutside);
    g.level.Step(2);
    EXPECT_FALSE(g.prompt.active());

    // The crate lies at the same spot that showed the prompt for the player, but is added as
    // "Untagged", so an object merely being inside must not be enough.
    engine::SceneObject& crate = g.level.AddMover("Crate", kInside, "Untagged");
    g.level.Step(2);
    EXPECT_FALSE(g.prompt.active()) << "only the player is shown the way";
    crate.transform().SetPosition(kOutside);
}

TEST(OnTriggerLoadLevelV2, APlayerStartingInsideIsPromptedFromTheFirstSteps) {
    Gate g(kInside);
    g.level.Step(2);
    EXPECT_TRUE(g.prompt.active());
}

// The same press is made twice, first from outside, where the scene must stay "Empty", and then
// from inside, where it must load.
TEST(OnTriggerLoadLevelV2, UseLoadsOnlyInsideTheVolume) {
    Gate g(kOutside);
    g.level.Step();
    g.PressUse();
    EXPECT_EQ(g.scene(), "Empty");
    g.player.transform().SetPosition(kInside);
    g.level.Step(2);
    g.PressUse();
    EXPECT_EQ(g.scene(), "MainMenu");
}

TEST(OnTriggerLoadLevelV2, AnUnknownLevelFallsBackOrKeepsTheGateClosedWithOneError) {
    struct Case {
        const char* fallback;
        const char* scene;
        int warnings, errors;
    };
    // A fallback that exists is loaded with a warning and no error. An empty fallback and one that
    // is itself unknown end alike: the scene stays "Empty" and one error is logged.
    const Case cases[] = {
        {"MainMenu", "MainMenu", 1, 0}, {"", "Empty", 0, 1}, {"Nowhere", "Empty", 0, 1}};
    for (const Case& c : cases) {
        Gate g(kInside, "NoSuchLevel");
        // Set after construction but before the first step, so the exit has it by the time Use is
        // pressed.
        g.exit.fallbackLevel = c.fallback;
        g.level.Step();
        g.PressUse();
        // The second press shows that the error is not repeated. PressUse works through the world
        // and not the gate, so it can also run after the first press has loaded the fallback
        // scene.
        g.PressUse();
        EXPECT_EQ(g.scene(), c.scene) << c.fallback;
        const engine::Log& log = g.level.world().log;
        EXPECT_EQ(log.CountOf(engine::LogLevel::Warning), c.warnings) << c.fallback;
        EXPECT_EQ(log.CountOf(engine::LogLevel::Error), c.errors) << c.fallback;
    }
}

TEST(Loadlevel1, LoadsAsSoonAsThePlayerIsInsideAndReportsAnUnknownNameOnce) {
    struct Case {
        const char* level;
        const char* scene;
        int errors;
    };
    // The unknown name expects the starting scene and a single error.
    const Case cases[] = {{"MainMenu", "MainMenu", 0}, {"NoSuchLevel", "Empty", 1}};
    for (const Case& c : cases) {
        LevelWorld level{LevelWorld::Frames::PhysicsSteps};
        engine::SceneObject& exit = level.Add("Exit", {0.0f, 1.0f, 0.0f});
        level.AddBox(exit, {3.0f, 2.0f, 3.0f}, true);
        exit.Add<Loadlevel1>().levelToLoad = c.level;
        engine::SceneObject& crate = level.AddMover("Crate", kInside, "Untagged");
        // The crate gets three steps in the volume before the player exists, so a load here could
        // only have been caused by the crate.
        level.Step(3);
        EXPECT_EQ(level.world().activeScene().name(), "Empty") << "not for a crate";
        crate.transform().SetPosition(kOutside);
        level.AddMover("Player", kInside);
        // With the unknown name the player stays inside for all ten steps, so an exit that
        // reported on every step would log more than the one error allowed.
        level.Step(10);
        EXPECT_EQ(level.world().activeScene().name(), c.scene) << c.level;
        EXPECT_EQ(level.Errors(), c.errors) << c.level;
    }
}

} // namespace
