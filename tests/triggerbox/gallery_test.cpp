#include "trigger_world.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/text_label.h"

#include <gtest/gtest.h>

namespace triggerbox_test {
namespace {

std::string BoardText(TriggerWorld& scene, const std::string& name) {
    return scene.Find(name).Get<engine::TextLabel>()->text;
}

// The demo walk visits every station; what each one does is left standing for the end.
TEST(Gallery, TheDemoWalkSetsOffEveryStation) {
    TriggerWorld scene;
    scene.LoadScene("TriggerBoxes");
    scene.Follow(kAssets / "input" / "triggerboxes_demo.json");
    bool annexSeen = false;
    while (scene.world().clock.gameTime() < 67.0f) {
        scene.Step();
        annexSeen = annexSeen || scene.world().FindScene("TriggerBoxesAnnex") != nullptr;
    }
    EXPECT_GT(scene.Find("Door").transform().position().y, 4.5f);
    EXPECT_TRUE(scene.Find("Lit").activeInTree()) << "the lamp that watches the door";
    EXPECT_NO_THROW(scene.Find("Spawned Cube"));
    EXPECT_EQ(scene.ReadInt("gallery.visits"), 2);
    EXPECT_TRUE(scene.Find("Trophy").activeInTree());
    EXPECT_TRUE(scene.Find("Lantern").Get<engine::SwitchableComponent>()->enabled());
    EXPECT_EQ(BoardText(scene, "LanternBoard"), "The lantern is lit");
    EXPECT_EQ(BoardText(scene, "TotemBoard"), "Totem seen: 1");
    EXPECT_TRUE(annexSeen);
    EXPECT_EQ(scene.world().FindScene("TriggerBoxesAnnex"), nullptr) << "unloaded on leaving";
    EXPECT_THROW(scene.Find("Boulder"), std::runtime_error);
    EXPECT_THROW(scene.Find("Crate"), std::runtime_error);
    EXPECT_EQ(BoardText(scene, "CrateBoard"), "The crate is gone");
    EXPECT_THROW(scene.Find("DestroyStation"), std::runtime_error);
    EXPECT_EQ(BoardText(scene, "SelfBoard"), "That box destroyed itself");
    EXPECT_FALSE(scene.Find("SendMessageStation").activeInTree()) << "Set Inactive";
    EXPECT_EQ(BoardText(scene, "FinaleBoard"), "The camera's box came along!");
    EXPECT_EQ(scene.world().log.CountOf(engine::LogLevel::Warning), 0);
    EXPECT_EQ(scene.world().log.CountOf(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace triggerbox_test
