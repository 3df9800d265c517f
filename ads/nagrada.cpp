/*
 * Ties a rewarded advert to a button: the start requests it and then listens for clicks, and a
 * click tries to show the stored object.
 */
#include "ads/nagrada.h"

void nagrada::Describe(engine::TypeBuilder<nagrada>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("rewardedAd", &nagrada::rewardedAd);
    t.Field("showAdButton", &nagrada::showAdButton);
    t.Field("adUnitId", &nagrada::adUnitId);
    t.Method("RequestRewardedAd", &nagrada::RequestRewardedAd);
    t.Method("ShowRewardedAd", &nagrada::ShowRewardedAd);
}

void nagrada::OnBegin() {
    RequestRewardedAd();
    CallOnClick(*this, *showAdButton, &nagrada::ShowRewardedAd);
}

void nagrada::RequestRewardedAd() {
    rewardedAd = RequestAd(world(), AdFormat::Rewarded, adUnitId);
}

void nagrada::ShowRewardedAd() {
    // Showing neither clears the pointer nor requests another advert, so a later click shows the
    // same object again.
    ShowIfLoaded(world(), rewardedAd, "Rewarded Ad is not ready yet");
}
