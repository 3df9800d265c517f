/*
 * Runs the advert scene against the test network and checks what a player would see: log lines,
 * the advert card and its close button. A test first changes the network's settings or an advert's
 * fields, then steps a frame so that the adverts make their requests, then steps on until an
 * answer is in. Clicks go through the UI's pointer input, not straight to the adverts, so the
 * buttons' wiring is tested too.
 */
#include "ads/mezh.h"
#include "ads/nagrada.h"
#include "ads/network/ad_network_system.h"
#include "ads/test_network/test_ad_network.h"
#include "ads/test_network/test_advert_card.h"
#include "engine/core/detail/world_hooks.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kInterstitialNotReady = "Interstitial is not ready yet";
const std::string kRewardedNotReady = "Rewarded Ad is not ready yet";

// The advert scene: an interstitial and a rewarded advert behind two buttons. The test network
// can be set up before the first frame, when the adverts make their requests.
class Adverts : public ::testing::Test {
protected:
    Adverts() {
        // The scene comes last, onto a world that already has the engine and adverts installed. No
        // frame is stepped here, which leaves each test room to change settings.
        engine::InstallEngine(world, {ADS_ASSETS, {}});
        InstallAds(world);
        engine::SceneManager::Of(world).LoadFileNow(ADS_TEST_SCENE);
    }

    TestAdNetwork& network() {
        // The cast is to a reference, so a network of another type throws std::bad_cast and the
        // test fails there.
        return dynamic_cast<TestAdNetwork&>(AdNetworkSystem::Of(world).network());
    }
    MEZH& interstitial() { return *world.FindComponent<MEZH>(); }
    nagrada& rewarded() { return *world.FindComponent<nagrada>(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(kFrame);
        }
    }
    // Frames go on, with real time passing for the network's threads, until the condition
    // holds or five seconds have passed.
    bool StepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so a condition that came true in the last frame before the deadline
        // still counts.
        return condition();
    }
    void Click(const std::string& name) {
        const engine::SceneObject* target = world.FindByName(name);
        for (const engine::UiDrawItem& item : engine::UiSystem::Of(world).drawList()) {
            if (item.object == target) {
                engine::UiSystem& ui = engine::UiSystem::Of(world);
                // Press and release are both fed before the single frame that follows, at the
                // centre of the item's drawn rectangle.
                ui.Feed({0, engine::PointerStage::Down, item.screenRect.center()});
                ui.Feed({0, engine::PointerStage::Up, item.screenRect.center()});
                Step();
                return;
            }
        }
        // FAIL returns from Click alone: the failure is recorded, but the calling test carries on
        // with its next line.
        FAIL() << name << " is not on screen";
    }
    // Counts whole-line matches, so a longer message that merely contains the text is not counted.
    int Lines(const std::string& text) const {
        int count = 0;
        for (const engine::LogLine& line : world.log.lines()) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }
    TestAdvertCard* Card() const { return world.FindComponent<TestAdvertCard>(); }

    engine::World world;
};

TEST_F(Adverts, ClicksBeforeTheAdvertHasLoadedLogOncePerClickAndNeverQueueAShow) {
    // One second outlasts the first frame and the three clicks, four frames or about 0.07 s, so
    // every click finds the advert still loading.
    network().settings.loadDelay = 1.0f;
    Step();
    for (int i = 0; i < 3; ++i) {
        Click("Interstitial");
    }
    EXPECT_EQ(Lines(kInterstitialNotReady), 3);

    ASSERT_TRUE(StepUntil([&] { return interstitial().interstitial->IsLoaded(); }));
    // Ten more frames give a show wrongly remembered from the early clicks time to put up a card.
    Step(10);
    EXPECT_EQ(Card(), nullptr);

    Click("Interstitial");
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->headline->text, "Advert");
    EXPECT_EQ(Lines(kInterstitialNotReady), 3);
}

// The answer is due on the program's clock, so frames run as fast as they can (a headless run)
// get their adverts on the same frame every time.
TEST_F(Adverts, ALoadArrivesWhenItsDelayHasPassedOnTheProgramsClock) {
    // At 60 frames a second 0.51 s is 30.6 frames, deliberately not a whole number.
    network().settings.loadDelay = 0.51f;
    Step();
    const float requested = world.clock.realTime();
    int frames = 0;
    // The cap of 100 frames, about 1.7 s, turns a load that does not arrive into a failed check
    // instead of an endless loop.
    while (!interstitial().interstitial->IsLoaded() && frames < 100) {
        Step();
        ++frames;
    }
    const float waited = world.clock.realTime() - requested;
    // One frame of slack on either side accepts 30 frames (0.500 s) or 31 (0.517 s), but neither
    // 29 nor 32.
    EXPECT_GE(waited + kFrame, 0.51f);
    EXPECT_LT(waited - kFrame, 0.51f);
    EXPECT_TRUE(rewarded().rewardedAd->IsLoaded());
}

TEST_F(Adverts, AFailedLoadIsReportedOnceAndClicksOnlyLog) {
    network().settings.failLoads = true;
    Step();
    ASSERT_TRUE(StepUntil([&] { return world.log.CountOf(engine::LogLevel::Warning) == 2; }));
    // Would let a repeated request or a second report of the same failure show up in the count.
    Step(10);
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Warning), 2); // one for each advert
    EXPECT_FALSE(interstitial().interstitial->IsLoaded());

    Click("Interstitial");
    Click("Rewarded");
    EXPECT_EQ(Lines(kInterstitialNotReady), 1);
    EXPECT_EQ(Lines(kRewardedNotReady), 1);
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(Adverts, BothAdvertsLoadOneEachBehindTheirOwnButtons) {
    Step();
    ASSERT_TRUE(StepUntil([&] {
        return interstitial().interstitial->IsLoaded() && rewarded().rewardedAd->IsLoaded();
    }));
    const std::string& first = interstitial().interstitial->adUnitId();
    const std::string& second = rewarded().rewardedAd->adUnitId();
    // The two unit ids differ in their last character only, which proves that each advert got its
    // own id and not the other's.
    EXPECT_EQ(first.back(), '1');
    EXPECT_EQ(second.back(), '2');
    EXPECT_EQ(first.substr(0, first.size() - 1), second.substr(0, second.size() - 1));
    EXPECT_EQ(interstitial().interstitial->format(), AdFormat::Interstitial);
    EXPECT_EQ(rewarded().rewardedAd->format(), AdFormat::Rewarded);

    Click("Rewarded");
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->headline->text, "Rewarded advert");
    EXPECT_NE(Card()->message->text.find("3 gems"), std::string::npos); // the scene's setting
}

TEST_F(Adverts, TheCardCountsDownInRealTimeThenCloses) {
    Step();
    ASSERT_TRUE(StepUntil([&] { return interstitial().interstitial->IsLoaded(); }));
    // At this scale 65 frames are about 0.0001 s of game time, so a countdown on scaled time would
    // hardly move.
    world.clock.SetTimeScale(0.0001f); // a paused game
    Click("Interstitial");
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Card()->closeButton->active());

    // Half a second of real time: the countdown still shows 1 and the card cannot be closed.
    Step(30);
    EXPECT_EQ(Card()->countdown->text, "You can close this in 1");
    EXPECT_FALSE(Card()->closeButton->active());
    // Brings the total to 65 frames, about 1.08 s, just past the one second shown.
    Step(35);
    EXPECT_TRUE(Card()->closeButton->active());

    Step();
    Click("CloseButton");
    Step();
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(Adverts, AnEmptyAdUnitIsOneLineAndTheButtonStillAnswers) {
    // Must come before the first frame, when the advert would make its request. With no id no
    // advert object is made, so the pointer stays null and the click has to cope with that.
    interstitial().adUnitId.clear();
    Step();
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 1);
    EXPECT_EQ(interstitial().interstitial, nullptr);
    Click("Interstitial");
    EXPECT_EQ(Lines(kInterstitialNotReady), 1);
}

// An advert that goes while its load is still due goes at once, and its answer with it.
TEST_F(Adverts, LeavingTheSceneEndsAWaitingLoadAtOnce) {
    network().settings.loadDelay = 60.0f;
    Step();
    const auto start = std::chrono::steady_clock::now();
    engine::detail::WorldHooks::UnloadScene(world, world.activeScene());
    // The bound is far below the 60 s delay, so an unload that waited for the load to finish would
    // fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace
