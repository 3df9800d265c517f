// The weapon pickup's "WeaponsType" message up the player's hierarchy and the managers on it.
#include "level_world.h"

#include "bear/weapons/manager_weapons.h"
#include "bear/weapons/weapon1.h"
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

namespace {

using level_test::LevelWorld;

// Counts only lines that read exactly "Weapon"; the tests expect one such line for each message a
// manager with a weapon receives.
int WeaponLines(const engine::World& world) {
    int count = 0;
    for (const engine::LogLine& line : world.log.lines()) {
        count += line.text == "Weapon" ? 1 : 0;
    }
    return count;
}

// Rig → Player → Hand, a pickup naming Player, and weapons kept hidden under managers.
struct Armoury {
    LevelWorld level{LevelWorld::Frames::PhysicsSteps};
    engine::SceneObject& rig = level.Add("Rig");
    engine::SceneObject& player = Child("Player", rig);
    engine::SceneObject& hand = Child("Hand", player);
    engine::SceneObject& pickupObject = level.Add("Pickup");
    Weapon1& pickup = pickupObject.Add<Weapon1>();
    engine::Collider& body = level.AddBox(player, {1.0f, 2.0f, 1.0f}, false);

    Armoury() {
        player.tag = "Player";
        pickup.Player = &player;
    }
    engine::SceneObject& Child(const std::string& name, engine::SceneObject& parent) {
        engine::SceneObject& child = level.Add(name);
        child.transform().SetParent(&parent.transform());
        return child;
    }
    // A manager on the object, with a hidden weapon (and a part of it) as its first child.
    engine::SceneObject& Manager(engine::SceneObject& on) {
        on.Add<ManagerWeapons>();
        engine::SceneObject& weapon = Child(on.name + "Weapon", on);
        // Player already has Hand as a child, so the new weapon has to be moved in front of it to
        // become the first child.
        weapon.transform().SetSiblingIndex(0);
        // Blade is switched off itself, so showing the weapon alone would leave it hidden.
        Child("Blade", weapon).SetActive(false);
        weapon.SetActive(false);
        return weapon;
    }
};

TEST(Weapon1, OnlyManagersOnThePlayerOrAboveShowTheirWeapon) {
    Armoury a;
    engine::SceneObject& own = a.Manager(a.player);
    engine::SceneObject& above = a.Manager(a.rig);
    engine::SceneObject& below = a.Manager(a.hand);
    // The Ref is taken while the pickup exists and compares equal to null once it is gone, which a
    // plain C++ reference could not show.
    const engine::Ref<engine::SceneObject> pickup = &a.pickupObject;
    a.pickup.OnOverlapEnter(a.body);
    a.level.Step();
    EXPECT_TRUE(own.active());
    EXPECT_TRUE(above.active());
    EXPECT_TRUE(own.transform().Child(0)->object().active()) << "every descendant is switched on";
    // Hand lies below Player, so a message travelling upwards does not reach its manager.
    EXPECT_FALSE(below.active());
    EXPECT_EQ(WeaponLines(a.level.world()), 2);
    EXPECT_EQ(pickup, nullptr);
}

TEST(Weapon1, OthersLeaveItAndWithoutManagerItStillGoesQuietly) {
    Armoury a;
    engine::SceneObject& crate = a.level.Add("Crate");
    // The crate is not the player, so the pickup must still be there after a whole step.
    a.pickup.OnOverlapEnter(a.level.AddBox(crate, {1.0f, 1.0f, 1.0f}, false));
    a.level.Step();
    const engine::Ref<engine::SceneObject> pickup = &a.pickupObject;
    EXPECT_NE(pickup, nullptr);

    a.pickup.OnOverlapEnter(a.body);
    a.level.Step();
    EXPECT_EQ(pickup, nullptr);
    // With no manager on the way up, the unanswered message must not log anything either.
    EXPECT_EQ(a.level.world().log.lines().size(), 0u);
}

TEST(Weapon1, TwoPickupsInOneFrameBothSendAndBothGo) {
    Armoury a;
    a.Manager(a.player);
    Weapon1& second = a.level.Add("Second").Add<Weapon1>();
    second.Player = &a.player;
    a.pickup.OnOverlapEnter(a.body);
    second.OnOverlapEnter(a.body);
    a.level.Step();
    // Player's single manager answers both pickups, so the first message does not use it up.
    EXPECT_EQ(WeaponLines(a.level.world()), 2);
}

TEST(Weapon1, APickupWithoutPlayerOrAManagerWithoutWeaponIsAnError) {
    Armoury noPlayer;
    noPlayer.pickup.Player = nullptr;
    const engine::Ref<engine::SceneObject> pickup = &noPlayer.pickupObject;
    // The call runs inside Guard, and the failure is then expected as one error in the level's
    // count.
    noPlayer.level.world().Guard(noPlayer.pickup, "OnOverlapEnter",
                                 [&] { noPlayer.pickup.OnOverlapEnter(noPlayer.body); });
    noPlayer.level.Step();
    EXPECT_NE(pickup, nullptr) << "stays in the scene";
    EXPECT_EQ(noPlayer.level.Errors(), 1);

    Armoury empty;
    engine::SceneObject& unarmed = empty.level.Add("Unarmed");
    unarmed.Add<ManagerWeapons>();
    // The touching body is still the player's while Player names Unarmed, so the message has to go
    // to the object named, not the one touched. Unarmed has no children, so its manager finds no
    // weapon and fails before logging "Weapon".
    empty.pickup.Player = &unarmed;
    empty.pickup.OnOverlapEnter(empty.body);
    empty.level.Step();
    EXPECT_EQ(empty.level.Errors(), 1);
    EXPECT_EQ(WeaponLines(empty.level.world()), 0);
}

} // namespace
