#pragma once

#include "ads/advert_button.h"
#include "ads/network/ad_object_field.h"

// A rewarded advert behind a button: requested once at start, shown on a click once it has
// loaded. Watching it grants nothing in the game.
class nagrada : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<nagrada>& t);

    std::shared_ptr<AdObject> rewardedAd;
    engine::Ref<engine::Button> showAdButton;
    std::string adUnitId = std::string(kAdUnitStem) + "2";

    void OnBegin() override;
    void RequestRewardedAd();
    void ShowRewardedAd();
};
