/*
 * Plays a recorded input file through the whole gallery scene and then checks the traces each
 * station left behind: moved objects, board texts, materials, lights, sounds and loaded scenes.
 * Effects that are gone again by the end are caught during the walk, in variables updated after
 * every step. The final checks share that one finished world, so a change to the recording or to
 * one station can upset several of them.
 */
#include "trigger_world.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_label.h"

#include <gtest/gtest.h>

namespace triggerbox_test {
namespace {

std::string BoardText(TriggerWorld& scene, const std::string& name) {
    return scene.Find(name).Get<engine::TextLabel>()->text;
}

// Gives the name of the material actually drawn. A renderer's private copy has " (copy)" added to
// its name, so a match with the plain asset path also shows that the object draws the asset
// itself.
std::string DrawnWith(TriggerWorld& scene, const std::string& name) {
    return scene.Find(name).Get<engine::MeshRenderer>()->drawnMaterial()->name;
}

// The demo walk visits every station; what each one does is left standing for the end.
TEST(Gallery, TheDemoWalkSetsOffEveryStation) {
    TriggerWorld scene;
    scene.LoadScene("TriggerBoxes");
    scene.Follow(kAssets / "input" / "triggerboxes_demo.json");
    // These three keep what they have seen, because the annex is unloaded again and the music
    // fades before the final checks could look.
    bool annexSeen = false;
    bool bellRung = false;
    float loudest = 0.0f;
    // The limit is in game time and has to cover the whole recording plus the last blends and
    // falls; a longer walk needs a larger number here.
    while (scene.world().clock.gameTime() < 124.0f) {
        scene.Step();
        annexSeen = annexSeen || scene.world().FindScene("TriggerBoxesAnnex") != nullptr;
        bellRung = bellRung || scene.world().FindByName("One-shot sound") != nullptr;
        // The peak is sampled once per step, so the music has to stand at its full 0.8 at the end
        // of at least one step to be noticed.
        loudest = std::max(loudest, scene.Find("MusicBox").Get<engine::AudioSource>()->volume);
    }
    EXPECT_GT(scene.Find("Door").transform().position().y, 4.5f);
    EXPECT_TRUE(scene.Find("Lit").activeInTree()) << "the lamp that watches the door";
    // Find throws when no object has the name, so not throwing is the proof that the cube was
    // spawned.
    EXPECT_NO_THROW(scene.Find("Spawned Cube"));
    EXPECT_EQ(scene.ReadInt("gallery.visits"), 2);
    EXPECT_TRUE(scene.Find("Trophy").activeInTree());
    // Fetched through the base type, which is enough to read the enabled switch without naming the
    // concrete component.
    EXPECT_TRUE(scene.Find("Lantern").Get<engine::SwitchableComponent>()->enabled());
    EXPECT_EQ(BoardText(scene, "LanternBoard"), "The lantern is lit");
    EXPECT_EQ(BoardText(scene, "TotemBoard"), "Totem seen: 1");
    EXPECT_TRUE(annexSeen);
    EXPECT_EQ(scene.world().FindScene("TriggerBoxesAnnex"), nullptr) << "unloaded on leaving";
    // Here the throw is the expected result: a destroyed object can't be found, while one merely
    // set inactive still can, as SendMessageStation shows below.
    EXPECT_THROW(scene.Find("Boulder"), std::runtime_error);
    EXPECT_THROW(scene.Find("Crate"), std::runtime_error);
    EXPECT_EQ(BoardText(scene, "CrateBoard"), "The crate is gone");
    EXPECT_THROW(scene.Find("DestroyStation"), std::runtime_error);
    EXPECT_EQ(BoardText(scene, "SelfBoard"), "That box destroyed itself");
    EXPECT_FALSE(scene.Find("SendMessageStation").activeInTree()) << "Set Inactive";
    EXPECT_EQ(BoardText(scene, "FinaleBoard"), "The camera's box came along!");

    const auto& music = *scene.Find("MusicBox").Get<engine::AudioSource>();
    EXPECT_TRUE(music.playing());
    EXPECT_FLOAT_EQ(loudest, 0.8f);
    EXPECT_NEAR(music.volume, 0.15f, 0.01f) << "faded on leaving";
    EXPECT_TRUE(bellRung);
    const auto& beacon = *scene.Find("Lamp").Get<engine::Light>();
    EXPECT_NEAR(beacon.intensity, 3.0f, 0.01f);
    EXPECT_NEAR(beacon.color.g, 0.15f, 0.01f);
    const engine::SceneLighting& lighting = engine::RenderSystem::Of(scene.world()).settings;
    EXPECT_NEAR(lighting.skyMaterial->GetColor("_Tint").r, 0.85f, 0.01f);
    EXPECT_NEAR(lighting.ambientColor.g, 0.5f, 0.01f);
    // Only the red channel is checked, and as a lower bound. RightVase must still draw the plain
    // asset, which shows that the change stayed on its twin.
    EXPECT_GT(scene.Find("LeftVase").Get<engine::MeshRenderer>()->drawnMaterial()->color().r,
              0.85f);
    EXPECT_EQ(DrawnWith(scene, "RightVase"), "materials/gallery/Vase") << "its twin keeps its own";
    for (const char* banner : {"BannerA", "BannerB"}) {
        EXPECT_EQ(scene.Find(banner)
                      .Get<engine::MeshRenderer>()
                      ->drawnMaterial()
                      ->GetTexture("_MainTex")
                      ->name,
                  "textures/gallery/Stripes");
    }
    EXPECT_EQ(DrawnWith(scene, "Statue"), "materials/gallery/Gold");
    EXPECT_EQ(DrawnWith(scene, "StatueHead"), "materials/gallery/Gold");
    EXPECT_LT(scene.Find("HangingCrate").transform().position().y, 1.0f) << "dropped";
    EXPECT_NEAR(scene.Find("Pillar").transform().position().y, 2.0f, 0.05f);
    // Compared exactly, with no tolerance: the ball has to take over the position of the spot and
    // then stay there.
    EXPECT_EQ(scene.Find("Ball").transform().position(),
              scene.Find("BallSpot").transform().position());
    EXPECT_TRUE(
        scene.Find("Dancer").Get<engine::ClipPlayer>()->Playing("clips/gallery/DancerSpin"));
    EXPECT_EQ(scene.Find("Dancer").Get<engine::Animator>()->CurrentStateName(), "Raised");
    EXPECT_FALSE(scene.Find("Cube0").Get<engine::RigidBody>()->kinematic()) << "launched";
    // Covers the entire walk, so a station that logs a problem fails the test even if its visible
    // result is right.
    EXPECT_EQ(scene.world().log.CountOf(engine::LogLevel::Warning), 0);
    EXPECT_EQ(scene.world().log.CountOf(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace triggerbox_test
