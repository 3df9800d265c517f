#pragma once

#include "ads/advert_button.h"
#include "ads/network/ad_object_field.h"

// An interstitial advert behind a button: requested once at start, shown on a click once it
// has loaded.
class MEZH : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MEZH>& t);

    std::shared_ptr<AdObject> interstitial;
    engine::Ref<engine::Button> showAdButton;
    std::string adUnitId = std::string(kAdUnitStem) + "1";

    void OnBegin() override;
    void RequestInterstitial();
    void ShowInterstitial();
};
