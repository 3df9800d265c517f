#include "ads/test_network/test_ad_network.h"

#include "ads/test_network/test_advert_card.h"
#include "engine/core/world.h"

#include <atomic>
#include <thread>

namespace {

// The template the card is made from.
constexpr const char* kCardTemplate = "TestAdvert";

std::string Describe(const AdObject& ad) {
    return std::string("the ") + AdFormatName(ad.format()) + " advert of ad unit '" +
           ad.adUnitId() + "'";
}

} // namespace

// One advert: the load's answer is made on a thread of its own, as a real network's would be,
// and arrives once the delay has passed on the program's own clock, so a headless run gets its
// adverts on the same frame every time. The advert joins the thread when it goes, so the thread
// never outlives what it writes to.
class TestAdNetwork::TestAd : public AdObject {
public:
    TestAd(TestAdNetwork& network, AdFormat format, std::string adUnitId)
        : AdObject(format, std::move(adUnitId)), network_(network) {}
    void Load(const AdRequest&) override {
        if (loader_.joinable()) {
            return; // one request at a time
        }
        network_.world_.log.Info(std::string(kTestNetworkLog) + "loading " + Describe(*this));
        due_ = network_.world_.clock.realTime() + network_.settings.loadDelay;
        const bool fail = network_.settings.failLoads;
        loader_ = std::jthread([this, fail] {
            answer_.store(fail ? Answer::Failed : Answer::Loaded, std::memory_order_release);
        });
    }

    void Show() override { network_.Present(*this); }

    // On the main thread, each frame: hands the answer over once it is due, and says whether
    // it was a failure.
    bool TakeFailure(float now) {
        if (!loader_.joinable() || now < due_) {
            return false;
        }
        loader_.join(); // the answer is made at once; this waits for it at most moments
        if (answer_.load(std::memory_order_acquire) == Answer::Failed) {
            return true;
        }
        MarkLoaded();
        return false;
    }

private:
    enum class Answer { None, Loaded, Failed };

    TestAdNetwork& network_;
    float due_ = 0.0f; // on the clock's real time
    std::atomic<Answer> answer_{Answer::None};
    std::jthread loader_; // last: joined first, before the members it uses go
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
        if (const std::shared_ptr<TestAd> ad = known.lock();
            ad != nullptr && ad->TakeFailure(world_.clock.realTime())) {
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
