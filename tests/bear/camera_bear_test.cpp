// camera_bear on a rig of its own: two bear animators, a Bear with its worn items, a target.
#include "bear/anim_test/camera_bear.h"
#include "bear_world.h"
#include "engine/core/detail/world_hooks.h"

#include "app/state_dump.h"
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <array>

using bear_test::BearWorld;
using engine::Key;

namespace {

// Every parameter a test reads or a key writes has to be in one of these two lists, as the rig's
// graph is built from them alone.
constexpr std::array kBools{"gun_idle", "n_walk",    "a_walk",    "n_run",
                            "a_run",    "balalayka", "n_attack3", "a_shot_2",
                            "n_turn_l", "a_turn_l",  "n_turn_r",  "a_turn_r"};
constexpr std::array kTriggers{"growl",    "lookaround", "n_damage",  "n_damage_m",
                               "a_damage", "a_damage_m", "n_attack1", "n_attack2",
                               "a_shot_1", "drink",      "death",     "undead"};
// The order matters to a reader of the tests: F1 acts on the first, F3 on the third and F4 on the
// fourth.
constexpr std::array kWorn{"mesh_dejurny", "mesh_kompass", "mesh_rukzak", "mesh_belt"};

// Two animators with every parameter and no transitions, so triggers stay set; the second
// starts armed. Bear holds the worn items; the animators sit on objects of their own.
struct Rig {
    BearWorld bears;
    engine::World& world = bears.world();
    engine::SceneObject& target = world.CreateObject("Target");
    engine::SceneObject& bear = world.CreateObject("Bear");
    // AnimatorOn and Graph run here while the rig is still half built. They use only world, which
    // is declared above and already bound; moving it below these lines would break them.
    engine::Animator& first = AnimatorOn("ModelA", {-1.0f, 0.0f, 0.0f});
    engine::Animator& second = AnimatorOn("ModelB", {1.0f, 0.0f, 2.0f});
    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    camera_bear& camera = cameraObject.Add<camera_bear>();

    // Without animators the two models still exist in the world, but the camera's list stays
    // empty. The camera's fields are filled in here, before any frame has run.
    explicit Rig(bool withAnimators = true) {
        for (const char* item : kWorn) {
            world.CreateObject(item, &bear.transform());
        }
        camera.Bear = bear.transform();
        camera.Target = target.transform();
        if (withAnimators) {
            camera.animator = {first, second};
        }
        // Possible only now that AnimatorOn has given the animator its graph with this parameter.
        second.SetBool("gun_idle", true);
    }

    engine::AnimatorGraph& Graph() {
        // The first animator builds the graph and the second finds it by name, so both share one
        // asset but keep their own parameter values.
        if (auto* known = world.assets.Find<engine::AnimatorGraph>("keys")) {
            return *known;
        }
        auto graph = std::make_unique<engine::AnimatorGraph>();
        graph->name = "keys";
        for (const char* name : kBools) {
            graph->parameters.push_back({name, engine::AnimatorParameterType::Bool});
        }
        for (const char* name : kTriggers) {
            graph->parameters.push_back({name, engine::AnimatorParameterType::Trigger});
        }
        graph->AddState("idle", 1.0f, true);
        return world.assets.Add(std::move(graph));
    }
    engine::Animator& AnimatorOn(const char* name, engine::Vector3 at) {
        engine::SceneObject& model = world.CreateObject(name);
        model.transform().SetPosition(at);
        auto& animator = model.Add<engine::Animator>();
        animator.graph = Graph();
        return animator;
    }

    // The private fields of the component, as the state dump shows them.
    nlohmann::json Fields() {
        // Dumps the whole world anew at each call, so the values are those after the last frame
        // and must be read again after a step.
        const nlohmann::json dump = game_app::DumpState(world);
        for (const auto& object : dump.at("objects")) {
            for (const auto& component : object.at("components")) {
                if (object.at("path") == "Camera" && component.at("type") == "camera_bear") {
                    return component.at("fields");
                }
            }
        }
        // Records the failure without stopping. The empty value returned next makes the at() of
        // the callers throw, so a missing component cannot pass for a default value.
        ADD_FAILURE() << "no camera_bear in the dump";
        return {};
    }
    bool hasGun() { return Fields().at("hasGun").get<bool>(); }
    // The dump writes a vector as an array of three numbers, in the order x, y, z.
    engine::Vector3 Vec(const char* field) {
        const nlohmann::json v = Fields().at(field);
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    engine::Vector3 cameraAt() const { return cameraObject.transform().position(); }
};

// One row checks one parameter, so a key that sets several has several rows, as X does. Triggers
// are read with GetBool too, which works because nothing in the rig's graph uses them up.
struct KeyCase {
    const char* what;
    bool armFirst; // Space pressed in a frame before
    Key key;
    bool shift;
    const char* parameter;
    bool first;  // the parameter afterwards on the unarmed animator (armed after Space)
    bool second; // and on the one that started armed
};

TEST(CameraBear, KeysSetTheParametersOfEveryAnimator) {
    // Two kinds of stance meet here. Whether 4 or G does anything depends on the camera's one
    // hasGun flag: after Space, 4 sets a_shot_1 on both animators, although the second has just
    // been disarmed. H instead looks at each animator's own gun_idle: after Space the first is
    // armed and the second is not, so Shift H sets n_damage on the second only.
    const KeyCase cases[] = {
        {"Space flips each animator's own stance", false, Key::Space, false, "gun_idle", true,
         false},
        {"X walks", false, Key::X, false, "n_walk", true, true},
        {"X walks armed too", false, Key::X, false, "a_walk", true, true},
        {"R runs", false, Key::R, false, "a_run", true, true},
        {"G growls unarmed", false, Key::G, false, "growl", true, true},
        {"B flips the balalaika", false, Key::B, false, "balalayka", true, true},
        {"L looks around", false, Key::L, false, "lookaround", true, true},
        {"1 swipes", false, Key::Digit1, false, "n_attack1", true, true},
        {"2 swipes", false, Key::Digit2, false, "n_attack2", true, true},
        {"3 flips the smash", false, Key::Digit3, false, "n_attack3", true, true},
        {"V drinks", false, Key::V, false, "drink", true, true},
        {"4 does not shoot unarmed", false, Key::Digit4, false, "a_shot_1", false, false},
        {"5 does not fire unarmed", false, Key::Digit5, false, "a_shot_2", false, false},
        {"4 shoots armed", true, Key::Digit4, false, "a_shot_1", true, true},
        {"5 fires armed", true, Key::Digit5, false, "a_shot_2", true, true},
        {"G does nothing armed", true, Key::G, false, "growl", false, false},
        {"B does nothing armed", true, Key::B, false, "balalayka", false, false},
        {"L does nothing armed", true, Key::L, false, "lookaround", false, false},
        {"1 does nothing armed", true, Key::Digit1, false, "n_attack1", false, false},
        {"2 does nothing armed", true, Key::Digit2, false, "n_attack2", false, false},
        {"3 does nothing armed", true, Key::Digit3, false, "n_attack3", false, false},
        {"V does nothing armed", true, Key::V, false, "drink", false, false},
        {"0 dies armed", true, Key::Digit0, false, "death", true, true},
        {"9 revives unarmed", false, Key::Digit9, false, "undead", true, true},
        // The damage trigger follows each animator's own stance and Shift.
        {"H unarmed is the light hit", false, Key::H, false, "n_damage_m", true, false},
        {"H armed is the light hit", false, Key::H, false, "a_damage_m", false, true},
        {"Shift H unarmed is the hard hit", false, Key::H, true, "n_damage", true, false},
        {"Shift H armed is the hard hit", false, Key::H, true, "a_damage", false, true},
        {"after Space the stances swap", true, Key::H, true, "n_damage", false, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each row, since triggers and bools set by one key would still be set for
        // the next.
        Rig rig;
        if (c.armFirst) {
            rig.bears.Press({Key::Space});
            // Space is down in the first frame and up in the second, so the key under test arrives
            // with nothing else pressed.
            rig.bears.Step(2);
            ASSERT_TRUE(rig.hasGun());
        }
        if (c.shift) {
            // Queued before the key, so both are down in the same frame when the key is handled.
            rig.bears.Hold(Key::LeftShift);
        }
        rig.bears.Press({c.key});
        rig.bears.Step();
        EXPECT_EQ(rig.first.GetBool(c.parameter), c.first);
        EXPECT_EQ(rig.second.GetBool(c.parameter), c.second);
        EXPECT_EQ(rig.world.log.CountOf(engine::LogLevel::Warning), 0);
    }
}

TEST(CameraBear, WalkAndRunKeysExcludeEachOther) {
    Rig rig;
    rig.bears.Press({Key::X});
    rig.bears.Step();
    // The release of the first X and this second press reach the same frame, and the press still
    // counts as a new one that switches walking off.
    rig.bears.Press({Key::X});
    rig.bears.Step();
    for (const char* name : {"n_walk", "a_walk", "n_run", "a_run"}) {
        EXPECT_FALSE(rig.first.GetBool(name)) << "X twice: " << name;
    }
    // Walking is off after the two presses, so it is switched on once more to give R something to
    // clear.
    rig.bears.Press({Key::X});
    rig.bears.Step();
    rig.bears.Press({Key::R});
    rig.bears.Step();
    EXPECT_FALSE(rig.first.GetBool("n_walk"));
    EXPECT_FALSE(rig.first.GetBool("a_walk"));
    EXPECT_TRUE(rig.first.GetBool("n_run"));
    EXPECT_TRUE(rig.first.GetBool("a_run"));
}

TEST(CameraBear, WithoutAnimatorsSpaceStillArmsTheGates) {
    Rig rig(false);
    rig.bears.Press({Key::Space});
    rig.bears.Step();
    EXPECT_TRUE(rig.hasGun());
    rig.bears.Hold(Key::D);
    rig.bears.Step(30);
    // 30 frames are half a second, which turns the camera by 30 degrees from its starting yaw of
    // 45.
    EXPECT_NEAR(rig.camera.yaw, 45.0f + 30.0f, 1e-3f) << "the camera works normally";
}

TEST(CameraBear, TurnsWriteTheBoolOfTheAnimatorsStanceNow) {
    Rig rig;
    rig.bears.Hold(Key::ArrowLeft);
    rig.bears.Step();
    EXPECT_TRUE(rig.first.GetBool("n_turn_l"));
    EXPECT_TRUE(rig.second.GetBool("a_turn_l"));
    // Swaps both stances while the arrow stays down, so the next frame writes the other bool of
    // each animator.
    rig.bears.Press({Key::Space});
    rig.bears.Step();
    EXPECT_TRUE(rig.first.GetBool("a_turn_l")) << "armed now";
    EXPECT_TRUE(rig.second.GetBool("n_turn_l"));
    rig.bears.Release(Key::ArrowLeft);
    rig.bears.Step();
    EXPECT_FALSE(rig.first.GetBool("a_turn_l"));
    // The release writes false only to the bool of the present stance. n_turn_l was set before
    // Space and nothing has cleared it since.
    EXPECT_TRUE(rig.first.GetBool("n_turn_l")) << "the earlier stance keeps its last value";
    EXPECT_FALSE(rig.first.GetBool("n_turn_r"));
}

TEST(CameraBear, ZPutsEachAnimatorsObjectAtTheOrigin) {
    Rig rig;
    rig.bear.transform().SetPosition({5.0f, 0.0f, 5.0f});
    rig.bears.Press({Key::Z});
    rig.bears.Step();
    EXPECT_EQ(rig.first.transform().position(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(rig.second.transform().position(), engine::Vector3(0.0f, 0.0f, 0.0f));
    // Z moves the objects that carry the animators, which started at (-1, 0, 0) and (1, 0, 2), and
    // leaves the camera's Bear where it is.
    EXPECT_EQ(rig.bear.transform().position(), engine::Vector3(5.0f, 0.0f, 5.0f));
}

TEST(CameraBear, TheFirstFunctionKeyPressedTogglesOneItemAndHoldsTheCamera) {
    Rig rig;
    // Lets the camera take its starting place, so that later changes come from the keys and the
    // moved target alone.
    rig.bears.Step();
    rig.target.transform().SetPosition({3.0f, 0.0f, 0.0f});
    const engine::Vector3 before = rig.cameraAt();
    const float yawBefore = rig.camera.yaw;
    // With A held and the target moved, both a turn and a glide are due, so an unchanged camera
    // proves that the function key held them back.
    rig.bears.Hold(Key::A);
    rig.bears.Press({Key::F1, Key::F2});
    rig.bears.Step();
    EXPECT_FALSE(rig.bear.transform().FindChild("mesh_dejurny")->object().active());
    EXPECT_TRUE(rig.bear.transform().FindChild("mesh_kompass")->object().active());
    EXPECT_EQ(rig.cameraAt(), before) << "no orbit and no motion in that frame";
    EXPECT_EQ(rig.camera.yaw, yawBefore);
    rig.bears.Step();
    // The function keys are up again, and the glide that was held back begins.
    EXPECT_NE(rig.cameraAt(), before);

    rig.bears.Press({Key::F4});
    rig.bears.Step();
    rig.bears.Press({Key::F1});
    rig.bears.Step();
    EXPECT_FALSE(rig.bear.transform().FindChild("mesh_belt")->object().active());
    // The second F1 shows the item again while the belt stays hidden, so each item keeps its own
    // state.
    EXPECT_TRUE(rig.bear.transform().FindChild("mesh_dejurny")->object().active());
}

TEST(CameraBear, AMissingWornItemIsAnErrorThatEndsOnlyThatFrame) {
    Rig rig;
    // Removed at once rather than at the end of a frame, so the child is already gone when F3
    // looks for it.
    engine::detail::WorldHooks::DestroyNow(
        rig.world, &rig.bear.transform().FindChild("mesh_rukzak")->object());
    rig.bears.Press({Key::F3, Key::X});
    rig.bears.Step();
    ASSERT_EQ(rig.world.log.CountOf(engine::LogLevel::Error), 1);
    EXPECT_TRUE(rig.world.log.Contains("'Bear' has no child 'mesh_rukzak'"));
    // X was queued after F3 but still took effect: the order comes from the component's own
    // handling, not from the order of the presses.
    EXPECT_TRUE(rig.first.GetBool("n_walk")) << "the keys before the items were handled";
    rig.bears.Hold(Key::D);
    rig.bears.Step();
    EXPECT_GT(rig.camera.yaw, 45.0f) << "the next frame starts afresh";
}

TEST(CameraBear, OrbitKeysStopAtTheirLimitsTestedBeforeEachStep) {
    Rig rig;
    rig.bears.Step();
    const engine::Vector3 orbit = rig.camera.GetPosition();
    // The numbers fit a distance of 4.5 at 30 degrees of pitch and 45 of yaw: the height is 4.5 *
    // sin 30 = 2.25, and x and z are each 4.5 * cos 30 * sin 45 = 2.756.
    EXPECT_NEAR(orbit.x, 2.756f, 1e-3f);
    EXPECT_NEAR(orbit.y, 2.25f, 1e-3f);
    EXPECT_NEAR(orbit.z, 2.756f, 1e-3f);

    rig.bears.Hold(Key::A);
    rig.bears.Hold(Key::D);
    rig.bears.Step(10);
    // Opposite keys cancel out, so ten frames with both held leave the yaw alone.
    EXPECT_FLOAT_EQ(rig.camera.yaw, 45.0f);
    rig.bears.Release(Key::A);
    rig.bears.Release(Key::D);

    rig.camera.Distance = 2.0f;
    rig.bears.Hold(Key::W);
    rig.bears.Step();
    // At exactly 2 the zoom no longer moves.
    EXPECT_FLOAT_EQ(rig.camera.Distance, 2.0f);
    rig.camera.ZoomStep = 30.0f; // half a unit a frame
    // Just above the limit, the test before the step still lets it through, so one whole step
    // lands at 2.01 - 0.5 = 1.51. The distance is not pulled back to 2, and from there on W does
    // nothing.
    rig.camera.Distance = 2.01f;
    rig.bears.Step();
    EXPECT_FLOAT_EQ(rig.camera.Distance, 1.51f);
    rig.bears.Step(3);
    EXPECT_FLOAT_EQ(rig.camera.Distance, 1.51f);
    rig.bears.Release(Key::W);

    rig.bears.Hold(Key::E);
    rig.bears.Step(120);
    // The same rule for pitch: the last step may pass 75, but by less than one degree. Q below
    // does likewise under 10.
    EXPECT_GE(rig.camera.Pitch, 75.0f);
    EXPECT_LT(rig.camera.Pitch, 76.0f);
    rig.bears.Release(Key::E);
    rig.bears.Hold(Key::Q);
    rig.bears.Step(120);
    EXPECT_LE(rig.camera.Pitch, 10.0f);
    EXPECT_GT(rig.camera.Pitch, 9.0f);
}

TEST(CameraBear, TheCameraStartsOnItsOrbitAndThenGlidesAtCappedSpeeds) {
    Rig rig;
    // Set before the first frame, so the starting orbit already includes it, while the look point
    // still has to climb to it.
    rig.camera.zOffset = 1.0f;
    rig.target.transform().SetPosition({0.0f, 0.5f, 0.0f});
    rig.bears.Step();
    const engine::Vector3 start = rig.camera.GetPosition();
    EXPECT_EQ(rig.cameraAt(), start) << "placed at once before the first frame";
    // The look point started at the target without the offset and rose one capped step.
    EXPECT_NEAR(rig.Vec("LookPoint").y, 0.5f + 3.0f * BearWorld::kFrame, 1e-5f);

    // Far enough that neither point arrives within the loop. In 20 frames the camera covers 20 * 5
    // / 60, about 1.67 units, and the look point exactly 1, so each frame must show a full capped
    // step.
    rig.target.transform().SetPosition({10.0f, 0.5f, 0.0f});
    for (int frame = 0; frame < 20; ++frame) {
        const engine::Vector3 camera = rig.cameraAt();
        const engine::Vector3 look = rig.Vec("LookPoint");
        rig.bears.Step();
        EXPECT_NEAR(engine::Distance(camera, rig.cameraAt()), 5.0f * BearWorld::kFrame, 1e-4f);
        EXPECT_NEAR(engine::Distance(look, rig.Vec("LookPoint")), 3.0f * BearWorld::kFrame, 1e-4f);
    }
    // TargetPos is where the camera wants to be. It follows the target at once, while the camera
    // itself still lags behind.
    EXPECT_EQ(rig.Vec("TargetPos"), rig.camera.GetPosition());
    // The camera looks at the look point.
    const engine::Vector3 towards = engine::Normalize(rig.Vec("LookPoint") - rig.cameraAt());
    // Both are unit vectors, so a dot product of 1 means that they point the same way.
    EXPECT_NEAR(engine::Dot(rig.cameraObject.transform().forward(), towards), 1.0f, 1e-5f);
}

} // namespace
