/*
 * Installs the world's advertising network and finds it again later. Installing registers the
 * component types, settles on a network, wraps it in a world system and ties a scene setting to
 * that system. Lookups go through the world and throw when no such system was added.
 */
#include "ads/network/ad_network_system.h"

#include "ads/mezh.h"
#include "ads/nagrada.h"
#include "ads/test_network/test_ad_network.h"
#include "ads/test_network/test_advert_card.h"
#include "engine/core/engine_error.h"
#include "engine/core/world.h"

AdNetworkSystem& AdNetworkSystem::Of(const engine::World& world) {
    AdNetworkSystem* system = world.GetSystem<AdNetworkSystem>();
    if (system == nullptr) {
        throw engine::EngineError("this world has no advertising network");
    }
    return *system;
}

void InstallAds(engine::World& world, std::unique_ptr<AdNetwork> network) {
    world.types.Register<MEZH>();
    world.types.Register<nagrada>();
    world.types.Register<TestAdvertCard>();
    if (network == nullptr) {
        network = std::make_unique<TestAdNetwork>(world);
    }
    // The system takes ownership and the local pointer is empty after the move, so the handler
    // below reaches the network through the system.
    AdNetworkSystem& system =
        world.AddSystem(std::make_unique<AdNetworkSystem>(std::move(network)));
    // Read whatever the network, so every scene file loads; only the test network uses it.
    world.RegisterSceneSetting(
        "adNetwork", [&system](const nlohmann::json& value, engine::FieldReader& reader) {
            TestAdSettings read;
            engine::FieldTraits<TestAdSettings>::Read(read, value, reader);
            if (auto* test = dynamic_cast<TestAdNetwork*>(&system.network())) {
                // Replaces the whole struct with one that began from the defaults, so values from
                // an earlier read do not carry over.
                test->settings = read;
            }
        });
}
