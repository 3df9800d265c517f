#pragma once

#include "ads/network/ad_network.h"
#include "engine/core/world_system.h"

#include <memory>

namespace engine {
class World;
}

// The world's advertising network, polled once a frame.
class AdNetworkSystem : public engine::WorldSystem {
public:
    explicit AdNetworkSystem(std::unique_ptr<AdNetwork> network) : network_(std::move(network)) {}

    // The world's system; an error when the world has none.
    static AdNetworkSystem& Of(const engine::World& world);

    AdNetwork& network() const { return *network_; }

    void EndFrame() override { network_->Poll(); }

private:
    std::unique_ptr<AdNetwork> network_;
};

// Adds the advertising network to the world, the local test network when none is given, and
// lets scene files set the test network up under the settings key "adNetwork". Registers the
// advert component types.
void InstallAds(engine::World& world, std::unique_ptr<AdNetwork> network = nullptr);
