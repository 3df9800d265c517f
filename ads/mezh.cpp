/*
 * Ties an interstitial advert to a button: the start requests the advert and then listens for
 * clicks, and a click tries to show the object that the request stored.
 */
#include "ads/mezh.h"

void MEZH::Describe(engine::TypeBuilder<MEZH>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("interstitial", &MEZH::interstitial);
    t.Field("showAdButton", &MEZH::showAdButton);
    t.Field("adUnitId", &MEZH::adUnitId);
    t.Method("RequestInterstitial", &MEZH::RequestInterstitial);
    t.Method("ShowInterstitial", &MEZH::ShowInterstitial);
}

void MEZH::OnBegin() {
    RequestInterstitial();
    CallOnClick(*this, *showAdButton, &MEZH::ShowInterstitial);
}

void MEZH::RequestInterstitial() {
    // A repeated call replaces the held pointer, so this component lets go of the earlier object
    // even if its load is unfinished.
    interstitial = RequestAd(world(), AdFormat::Interstitial, adUnitId);
}

void MEZH::ShowInterstitial() {
    ShowIfLoaded(world(), interstitial, "Interstitial is not ready yet");
}
