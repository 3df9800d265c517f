/*
 * Runs a scene file of engine components and checks what the JSON state dump says about them.
 * StateScene loads the scene and steps frames, and its StateOf dumps the whole world and picks out
 * one component's state. The first test is a table that compares values before and after an
 * action; the others check laid-out rectangles and lighting, equal bytes from equal runs, and the
 * dump's text against the JSON library's own. Expected numbers depend on the fixed step of 1/60 s
 * and on the contents of the scene file.
 */
#include "app/state_dump.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/preferences.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

const std::filesystem::path kAssets = std::filesystem::path(GAME_TEST_DATA) / "assets";
constexpr float kStep = 1.0f / 60.0f;

// The scene of one engine component of each kind, run a frame at a time.
struct StateScene {
    // The engine is installed first, because reading the scene needs its component types and its
    // asset folder. LoadFileNow has the objects ready when it returns, so a test can look them up
    // before any frame.
    StateScene() {
        engine::InstallEngine(world, {kAssets, {}});
        engine::SceneManager::Of(world).LoadFileNow(kAssets / "scenes" / "States.scene.json");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(kStep);
        }
    }

    // Returns the state of the first component of that type on the first object with that path
    // that has one. A component without a "state" entry gives null; a missing component also
    // records a test failure. The dump is held in a local variable because the loops refer into
    // it.
    nlohmann::json StateOf(const std::string& path, const std::string& type) const {
        const nlohmann::json dump = game_app::DumpState(world);
        for (const nlohmann::json& object : dump["objects"]) {
            if (object["path"] != path) {
                continue;
            }
            for (const nlohmann::json& component : object["components"]) {
                if (component["type"] == type) {
                    return component.value("state", nlohmann::json());
                }
            }
        }
        ADD_FAILURE() << "no " << type << " on " << path;
        return {};
    }

    // Both the object and its component must exist, since neither lookup is checked.
    template <class T> T& Get(const std::string& name) { return *world.FindByName(name)->Get<T>(); }

    engine::World world;
};

// One value inside a component's state and what it must be on either side of the action. Null also
// matches a key that is not there.
struct StateCheck {
    nlohmann::json::json_pointer key;
    nlohmann::json before;
    nlohmann::json after;
};

// One component of the scene, one frame in, before and after what a run does to it.
struct StateCase {
    std::string path;
    std::string type;
    // Runs between the two dumps, after the scene has already had its first frame.
    std::function<void(StateScene&)> act;
    std::vector<StateCheck> checks;
};

// Makes an action that only lets time pass. The count is captured by value, as the function object
// outlives this call.
std::function<void(StateScene&)> Frames(int count) {
    return [count](StateScene& scene) { scene.Frames(count); };
}

TEST(ComponentState, ARunChangesEachKindsStateAndTheDumpShowsIt) {
    using Key = nlohmann::json::json_pointer;
    // The three Door cases follow one trigger: set but not yet read, then used up with the
    // transition under way, then the transition finished. The ten frames given to the speaker are
    // 0.167 s, enough for its sound of 0.1 s to end.
    const std::vector<StateCase> cases = {
        {"Door",
         "Animator",
         [](StateScene& s) { s.Get<engine::Animator>("Door").SetTrigger("open"); },
         {{Key("/parameters/open"), false, true}, {Key("/next"), nullptr, nullptr}}},
        {"Door",
         "Animator", // taken by the transition, which runs for half a second
         [](StateScene& s) {
             s.Get<engine::Animator>("Door").SetTrigger("open");
             // One frame takes the trigger, so the parameter is false again and "next" is filled,
             // while the current state is still "closed".
             s.Frames(1);
         },
         {{Key("/parameters/open"), false, false},
          {Key("/next/name"), nullptr, "opening"},
          {Key("/state/fullPath"), "Base Layer.closed", "Base Layer.closed"}}},
        {"Door",
         "Animator",
         [](StateScene& s) {
             s.Get<engine::Animator>("Door").SetTrigger("open");
             // 40 frames are 0.67 s, longer than the half-second transition, so "opening" has
             // become the current state.
             s.Frames(40);
         },
         {{Key("/state/fullPath"), "Base Layer.closed", "Base Layer.opening"},
          {Key("/next"), nullptr, nullptr},
          {Key("/parameters/locked"), true, true}}},
        {"Crate",
         "MeshRenderer",
         [](StateScene& s) {
             auto& renderer = s.Get<engine::MeshRenderer>("Crate");
             const auto* blue = s.world.assets.Load<engine::Material>("materials/Blue");
             // Asking for material() gives the crate a private copy, and the change is made to
             // that. Halfway from red to blue is (0.5, 0, 0.5), and the dump shows the asset name
             // with "(copy)" added.
             renderer.material()->Lerp(*renderer.sharedMaterial(), *blue, 0.5f);
         },
         {{Key("/colors/_Color"), {1, 0, 0, 1}, {0.5, 0, 0.5, 1}},
          {Key("/privateCopy"), false, true},
          {Key("/material"), {{"asset", "materials/Red"}}, {{"asset", "materials/Red (copy)"}}}}},
        {"Speaker",
         "AudioSource",
         Frames(10), // a tenth of a second long
         {{Key("/playing"), true, false}, {Key("/clip/asset"), "sounds/Blip", "sounds/Blip"}}},
        {"Speaker",
         "AudioSource",
         [](StateScene& s) { s.Get<engine::AudioSource>("Speaker").Stop(); },
         {{Key("/playing"), true, false}}},
        {"Sparks",
         "ParticleSystem",
         Frames(30),
         {{Key("/alive"), true, false}, {Key("/particleCount"), 1, 0}}},
        {"Ball",
         "RigidBody",
         Frames(30),
         {{Key("/velocity/1"), 0.0, -4.904999}, {Key("/sleeping"), false, false}}},
        {"Nodder",
         "ClipPlayer",
         [](StateScene& s) { s.Get<engine::ClipPlayer>("Nodder").Stop(); },
         {{Key("/playing"), true, false}, {Key("/clip"), {{"asset", "clips/Nod"}}, nullptr}}},
        {"Lamp",
         "Light",
         [](StateScene& s) { s.Get<engine::Light>("Lamp").SetEnabled(false); },
         {{Key("/lit"), true, false}, {Key("/intensity"), 2.0, 2.0}}},
    };
    for (const StateCase& test : cases) {
        // A new scene for each case, so an action cannot change the starting point of the next
        // one.
        StateScene scene;
        scene.Frames(1);
        const nlohmann::json before = scene.StateOf(test.path, test.type);
        test.act(scene);
        const nlohmann::json after = scene.StateOf(test.path, test.type);
        for (const StateCheck& check : test.checks) {
            SCOPED_TRACE(test.path + " " + test.type + " " + check.key.to_string());
            // A key that is missing reads as null instead of throwing, which lets a check expect
            // that there is no next state.
            EXPECT_EQ(before.value(check.key, nlohmann::json()), check.before);
            // Numbers are compared exactly. The ball's -4.904999 is 30 steps of 1/60 s at 9.81,
            // which would be 4.905 without rounding, so a change in how the steps add up shows
            // here.
            EXPECT_EQ(after.value(check.key, nlohmann::json()), check.after);
        }
    }
}

TEST(ComponentState, CamerasRectanglesAndLightingAreShownAsTheyAreLaidOut) {
    StateScene scene;
    scene.Frames(1);
    EXPECT_EQ(scene.StateOf("Camera", "Camera")["main"], true);
    EXPECT_EQ(scene.StateOf("Spare Camera", "Camera")["main"], false);
    EXPECT_EQ(scene.StateOf("Camera", "Camera")["viewport"],
              nlohmann::json({{"x", 0}, {"y", 0}, {"width", 1280}, {"height", 720}}));
    // The canvas and the rectangle on the same object must report the same area, here the full
    // 1280 by 720.
    EXPECT_EQ(scene.StateOf("Hud", "Canvas")["screenRect"],
              scene.StateOf("Hud", "UiRect")["screenRect"]);
    EXPECT_EQ(scene.StateOf("Hud", "Canvas")["screenRect"],
              nlohmann::json({{"x", 0}, {"y", 0}, {"width", 1280}, {"height", 720}}));
    // The badge ends at 1170 + 100 = 1270 and 660 + 50 = 710, which is 10 short of the screen's
    // size both ways.
    EXPECT_EQ(scene.StateOf("Hud/Badge", "UiRect")["screenRect"],
              nlohmann::json({{"x", 1170}, {"y", 660}, {"width", 100}, {"height", 50}}));
    EXPECT_EQ(scene.StateOf("Walker", "CharacterController")["grounded"], false);

    const nlohmann::json dump = game_app::DumpState(scene.world);
    // The comparison is with the doubles 0.1, 0.2 and 0.3, so a float merely widened to double
    // would not match.
    EXPECT_EQ(dump["lighting"]["ambientColor"], nlohmann::json({0.1, 0.2, 0.3, 1}));
    EXPECT_EQ(dump["lighting"]["skyMaterial"], nlohmann::json({{"asset", "materials/Sky"}}));
}

TEST(ComponentState, TheSameRunDumpsTheSameBytes) {
    StateScene first;
    StateScene again;
    for (StateScene* scene : {&first, &again}) {
        scene->Get<engine::Animator>("Door").SetTrigger("open");
        // 20 frames are a third of a second, so the dump is taken in the middle of the door's
        // transition, with a blend in progress.
        scene->Frames(20);
    }
    // Compared as text, so a difference in number formatting counts as well as one in value.
    EXPECT_EQ(game_app::DumpState(again.world).dump(), game_app::DumpState(first.world).dump());
}

// The dump writes its text itself: its keys must come in the order the JSON library keeps them,
// so the text reads back and writes out again as the same bytes, compact or indented.
TEST(ComponentState, TheDumpTextIsTheLibrarysTextOfItsValue) {
    StateScene scene;
    // The preference and the log line give those two parts of the dump something to write; empty
    // ones would leave their text untested.
    engine::Preferences::Of(scene.world).WriteInt("coins", 3);
    scene.world.log.Warning("a line for the log");
    scene.Frames(20);
    const std::string compact = game_app::DumpStateText(scene.world);
    const nlohmann::json value = nlohmann::json::parse(compact);
    // Parsing and writing again puts the keys in the library's order, so a key written out of
    // place makes the two texts differ.
    EXPECT_EQ(compact, value.dump());
    EXPECT_EQ(game_app::DumpStateText(scene.world, 2), value.dump(2));
    // Makes sure the values added above really reached the text that was compared.
    EXPECT_FALSE(value["prefs"].empty());
    EXPECT_FALSE(value["log"].empty());
}

} // namespace
