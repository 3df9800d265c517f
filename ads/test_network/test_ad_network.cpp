#include "ads/test_network/test_ad_network.h"

#include "ads/test_network/test_advert_card.h"
#include "engine/core/world.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace {

// The template the card is made from.
constexpr const char* kCardTemplate = "TestAdvert";

std::string Describe(const AdObject& ad) {
    return std::string("the ") + AdFormatName(ad.format()) + " advert of ad unit '" +
           ad.adUnitId() + "'";
}

} // namespace

// One advert: the load waits out the delay on its own thread, which the advert stops and
// joins when it goes, so the thread never outlives what it writes to.
class TestAdNetwork::TestAd : public AdObject {
public:
    TestAd(TestAdNetwork& network, AdFormat format, std::string adUnitId)
        : AdObject(format, std::move(adUnitId)), network_(network) {}
    void Load(const AdRequest&) override {
        if (loader_.joinable()) {
            return; // one request at a time
        }
        network_.world_.log.Info(std::string(kTestNetworkLog) + "loading " + Describe(*this));
        const auto delay = std::chrono::duration<float>(network_.settings.loadDelay);
        const bool fail = network_.settings.failLoads;
        loader_ = std::jthread([this, delay, fail](std::stop_token stop) {
            std::unique_lock lock(mutex_);
            // Woken early only by the advert going away.
            wake_.wait_for(lock, stop, delay, [] { return false; });
            if (stop.stop_requested()) {
                return;
            }
            if (fail) {
                failed_.store(true, std::memory_order_release);
            } else {
                MarkLoaded();
            }
        });
    }

    void Show() override { network_.Present(*this); }

    // Once, on the main thread, after the load failed.
    bool TakeFailure() {
        if (failureReported_ || !failed_.load(std::memory_order_acquire)) {
            return false;
        }
        failureReported_ = true;
        return true;
    }

private:
    TestAdNetwork& network_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::atomic<bool> failed_{false};
    bool failureReported_ = false;
    std::jthread loader_; // last: stopped and joined first, before the members it uses go
};

void TestAdSettings::Describe(engine::RecordBuilder<TestAdSettings>& r) {
    r.Field("loadDelay", &TestAdSettings::loadDelay);
    r.Field("failLoads", &TestAdSettings::failLoads);
    r.Field("closeAfter", &TestAdSettings::closeAfter);
    r.Field("reward", &TestAdSettings::reward);
}

TestAdNetwork::~TestAdNetwork() = default;

std::shared_ptr<AdObject> TestAdNetwork::CreateAd(AdFormat format, const std::string& adUnitId) {
    auto ad = std::make_shared<TestAd>(*this, format, adUnitId);
    std::erase_if(ads_, [](const std::weak_ptr<TestAd>& known) { return known.expired(); });
    ads_.push_back(ad);
    return ad;
}

void TestAdNetwork::Poll() {
    for (const std::weak_ptr<TestAd>& known : ads_) {
        if (const std::shared_ptr<TestAd> ad = known.lock(); ad != nullptr && ad->TakeFailure()) {
            world_.log.Warning(kTestNetworkLog + Describe(*ad) + " failed to load");
        }
    }
}

void TestAdNetwork::Present(const AdObject& ad) {
    world_.log.Info(kTestNetworkLog + ("showing " + Describe(ad)));
    engine::SceneObject* card = world_.FindTemplate(kCardTemplate);
    if (card == nullptr) {
        world_.log.Error(kTestNetworkLog + ("no template '" + std::string(kCardTemplate) +
                                            "' to show the advert with"));
        return;
    }
    engine::SceneObject& shown = world_.Instantiate(*card);
    engine::Ref<TestAdvertCard>(shown.GetInChildren<TestAdvertCard>(true))
        ->Present(ad.format(), settings);
}
