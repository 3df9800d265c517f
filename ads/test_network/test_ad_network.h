#pragma once

#include "ads/network/ad_network.h"
#include "engine/core/fields.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

// What the test network's lines in the log begin with.
inline constexpr const char* kTestNetworkLog = "test ad network: ";

// How the local test network behaves; scene settings "adNetwork".
struct TestAdSettings {
    static void Describe(engine::RecordBuilder<TestAdSettings>& r);

    float loadDelay = 2.0f;          // seconds of the clock's real time from a load to its answer
    bool failLoads = false;          // every load fails after the delay instead
    float closeAfter = 5.0f;         // real seconds before a shown advert can be closed
    std::string reward = "50 coins"; // what a rewarded advert says was earned
};

// An advertising network that runs on this machine: each load is answered on a thread of its
// own and the advert handed over (or the load failed) once its delay has passed, and showing puts a
// full-screen card over the game, made from the "TestAdvert" template. It writes what happens to
// the log.
class TestAdNetwork : public AdNetwork {
public:
    explicit TestAdNetwork(engine::World& world) : world_(world) {}
    ~TestAdNetwork() override;

    TestAdSettings settings;

    std::shared_ptr<AdObject> CreateAd(AdFormat format, const std::string& adUnitId) override;
    // Hands over the answers that are due and reports each failed load once.
    void Poll() override;

    // From a test advert, on the main thread.
    void Present(const AdObject& ad);

private:
    class TestAd;

    engine::World& world_;
    std::vector<std::weak_ptr<TestAd>> ads_;
};
