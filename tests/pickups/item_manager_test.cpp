// Counting collectibles and the counters built under the canvas.
#include "level_world.h"

#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/render/render_assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "pickups/item_manager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using level_test::LevelWorld;

// UpdateCount first cuts currentValue down to the cap when the limit is on, then writes the text
// into itemCount. Both results are checked, since the cut value must also be kept in the entry.
TEST(ItemList, TheCountIsCappedAndPaddedToTheCapsWidth) {
    struct Case {
        int value, cap;
        bool limit, zeros;
        int kept;
        const char* shown;
    };
    // The width comes from the digits of the cap: 5 under 99 becomes "05", 7 under 1000 becomes
    // "0007". Without the limit 150 stays whole, and a number wider than the cap is never
    // shortened. A negative count is neither raised to zero nor padded.
    const Case cases[] = {
        {5, 99, true, true, 5, "05"},
        {0, 99, true, true, 0, "00"},
        {7, 1000, true, true, 7, "0007"},
        {99, 99, true, true, 99, "99"},
        {150, 99, true, true, 99, "99"},
        {150, 99, false, true, 150, "150"},
        {5, 99, true, false, 5, "5"},
        {-5, 99, true, true, -5, "-5"},
        {123456, 99, false, false, 123456, "123456"},
    };
    for (const Case& c : cases) {
        ItemList entry;
        entry.currentValue = c.value;
        entry.maximumItemLimit = c.cap;
        entry.useItemLimit = c.limit;
        entry.addZerosBeforeItemCount = c.zeros;
        entry.UpdateCount();
        EXPECT_EQ(entry.currentValue, c.kept) << c.value << " under " << c.cap;
        EXPECT_EQ(entry.itemCount, c.shown) << c.value << " under " << c.cap;
    }
}

// A player with a manager, a screen canvas and collectibles reported to it by hand.
struct Collecting {
    // The members below are built in this order: the canvas and the player need the world, and the
    // manager needs the player.
    LevelWorld level{LevelWorld::Frames::PhysicsSteps};
    engine::SceneObject& canvas = engine::CreateUiObject(level.world(), "Canvas");
    engine::SceneObject& player = level.Add("Player", {}, "Player");
    ItemManager& manager = player.Add<ItemManager>();
    engine::Ref<engine::Sprite> icon;

    Collecting() {
        canvas.Add<engine::Canvas>();
        // The world's assets own the sprite, and icon only refers to it. A new manager already has
        // one entry, at index 0, which gets its picture here.
        icon = &level.world().assets.Add(std::make_unique<engine::Sprite>());
        manager.itemList[0].itemUI = icon;
    }
    // The tag also serves as the object's name. With no argument it matches the tag of the
    // manager's default entry.
    engine::Collider& Coin(const std::string& tag = "Coin") {
        engine::SceneObject& coin = level.Add(tag, {}, tag);
        return level.AddBox(coin, {1.0f, 1.0f, 1.0f}, true);
    }
    int Count(int entry = 0) const { return manager.itemList[entry].currentValue; }
};

TEST(ItemManager, ACollectibleMetTwoWaysInOneStepCountsOnce) {
    Collecting c;
    engine::Collider& coin = c.Coin();
    // This reference reads as null once the object is destroyed, so it shows after the step
    // whether the coin was taken.
    const engine::Ref<engine::SceneObject> coinObject = &coin.object();
    engine::ControllerHit hit;
    hit.collider = &coin;
    // The three callbacks arrive without a step between them, as when a player touches one coin in
    // several ways. The first counts it, and the others must notice that it is already taken. The
    // coin has to stay valid until the step, because the later calls still use it.
    c.manager.OnControllerHit(hit);
    c.manager.OnOverlapStay(coin);
    engine::Contact contact;
    contact.collider = &coin;
    c.manager.OnContactStay(contact);
    EXPECT_EQ(c.Count(), 1);
    c.level.Step();
    EXPECT_EQ(coinObject, nullptr);

    // A second coin shows that what the manager remembers belongs to the coin already taken and
    // does not block later ones.
    engine::Collider& next = c.Coin();
    c.manager.OnOverlapStay(next);
    EXPECT_EQ(c.Count(), 2) << "the next one counts again";
}

TEST(ItemManager, EveryMatchingEntryCountsAndOthersAreLeft) {
    Collecting c;
    // A copy of the default entry has the same tag, so one coin must raise both counts. The third
    // entry waits for "Gem" and stays at 0.
    c.manager.itemList.push_back(c.manager.itemList[0]);
    c.manager.itemList.push_back(ItemList{});
    c.manager.itemList[2].itemTag = "Gem";
    engine::Collider& coin = c.Coin();
    engine::Collider& rock = c.Coin("Rock");
    const engine::Ref<engine::SceneObject> rockObject = &rock.object();
    c.manager.OnOverlapStay(coin);
    c.manager.OnOverlapStay(rock);
    EXPECT_EQ(c.Count(0), 1);
    EXPECT_EQ(c.Count(1), 1);
    EXPECT_EQ(c.Count(2), 0);
    c.level.Step();
    // No entry has the tag "Rock", so the object is neither counted nor destroyed.
    EXPECT_NE(rockObject, nullptr);
}

TEST(ItemManager, ADisabledManagerTakesNothing) {
    Collecting c;
    c.manager.SetEnabled(false);
    engine::Collider& coin = c.Coin();
    const engine::Ref<engine::SceneObject> coinObject = &coin.object();
    // The callback is called by hand, so no engine dispatch stands in between: the manager itself
    // has to see that it is disabled.
    c.manager.OnOverlapStay(coin);
    c.level.Step();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_NE(coinObject, nullptr);
}

TEST(ItemManager, TheCounterIsBuiltUnderTheCanvasAndShowsTheCappedCount) {
    Collecting c;
    c.manager.itemList[0].itemCountPrefix = "x";
    // Set above the default cap, so the text must read "x99": the prefix, then the count after the
    // cut from 120.
    c.manager.itemList[0].currentValue = 120;
    c.level.Step();
    const ItemList& entry = c.manager.itemList[0];
    ASSERT_NE(entry.itemHolder, nullptr);
    // The names are made from the entry's tag, "Coin", with a suffix for each of the three
    // objects.
    EXPECT_EQ(entry.itemHolder->name, "CoinHolder");
    EXPECT_EQ(entry.itemHolder->transform().parent(), &c.canvas.transform());
    ASSERT_NE(entry.item, nullptr);
    ASSERT_NE(entry.text, nullptr);
    EXPECT_EQ(entry.item->name, "CoinImage");
    EXPECT_EQ(entry.text->name, "CoinText");
    for (const engine::SceneObject* shown : {&*entry.itemHolder, &*entry.item, &*entry.text}) {
        EXPECT_EQ(shown->layer(), 5) << shown->name;
    }
    EXPECT_EQ(entry.item->Get<engine::Image>()->sprite, c.icon);
    EXPECT_EQ(entry.text->Get<engine::Text>()->text, "x99");

    // Further steps must reuse the holder. A second one would make the child count 2.
    c.level.Step(3);
    EXPECT_EQ(c.canvas.transform().childCount(), 1) << "made once, then kept";
    // The cast relies on the holder being a UI object, whose transform is a UiRect.
    const auto& holder = static_cast<const engine::UiRect&>(entry.itemHolder->transform());
    EXPECT_EQ(holder.offsetMin(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(holder.offsetMax(), (engine::Vector2{0.0f, 0.0f}));
}

TEST(ItemManager, TheCounterTakesTheTruncatedSiblingPosition) {
    Collecting c;
    for (const char* name : {"First", "Second", "Third"}) {
        engine::CreateUiObject(c.level.world(), name, &c.canvas.transform());
    }
    // The fraction is dropped, so 2.9 gives index 2, between "Second" and "Third". Rounding would
    // give 3 and put the counter last.
    c.manager.itemList[0].uIPosition.z = 2.9f;
    c.level.Step(2);
    EXPECT_EQ(c.manager.itemList[0].itemHolder->transform().siblingIndex(), 2);
}

TEST(ItemManager, BadEntriesAndAMissingCanvasAreReportedOnceAndTheLevelGoesOn) {
    Collecting c;
    c.manager.itemList[0].itemUI = nullptr;
    c.manager.itemList.push_back(ItemList{});
    c.manager.itemList[1].itemTag = "";
    c.level.Step(3);
    // One warning for each bad entry, although three steps ran. The second entry lacks a sprite as
    // well as a tag but still adds just one.
    EXPECT_EQ(c.level.world().log.CountOf(engine::LogLevel::Warning), 2);
    const ItemList& bare = c.manager.itemList[0];
    EXPECT_EQ(bare.item, nullptr) << "no icon without a sprite";
    // A missing sprite costs the entry its picture only; the count is still shown.
    EXPECT_NE(bare.text, nullptr);

    LevelWorld noCanvas{LevelWorld::Frames::PhysicsSteps};
    noCanvas.Add("Player", {}, "Player").Add<ItemManager>();
    noCanvas.Step(5);
    // The default entry's missing sprite, and the canvas.
    EXPECT_EQ(noCanvas.world().log.CountOf(engine::LogLevel::Warning), 2);
    EXPECT_EQ(noCanvas.Errors(), 0);
}

} // namespace
