/*
 * Starts an advert's load and shows it later. The first function returns an ad object whose load
 * may still be under way, so the caller keeps the pointer and passes it to the second, which tests
 * the loaded flag at that moment.
 */
#include "ads/advert_button.h"

#include "ads/network/ad_network_system.h"
#include "engine/core/world.h"

std::shared_ptr<AdObject> RequestAd(engine::World& world, AdFormat format,
                                    const std::string& adUnitId) {
    if (adUnitId.empty()) {
        world.log.Error(std::string("no ") + AdFormatName(format) +
                        " advert is requested: the ad unit identifier is empty");
        return nullptr;
    }
    std::shared_ptr<AdObject> ad = AdNetworkSystem::Of(world).network().CreateAd(format, adUnitId);
    const AdRequest request = AdRequestBuilder().Build();
    ad->Load(request);
    return ad;
}

void ShowIfLoaded(engine::World& world, const std::shared_ptr<AdObject>& ad,
                  const std::string& notReady) {
    // An empty identifier leaves the caller with a null pointer, so that case logs the same line
    // as an unfinished load.
    if (ad != nullptr && ad->IsLoaded()) {
        ad->Show();
    } else {
        world.log.Info(notReady);
    }
}
