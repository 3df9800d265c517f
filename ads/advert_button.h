#pragma once

#include "ads/network/ad_network.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"

#include <memory>
#include <string>

// What both advert components do with the advertising network.

// Every ad unit identifier of this game: the interstitial unit's ends in 1, the rewarded
// unit's in 2.
inline constexpr const char* kAdUnitStem = "arena-game-ads-7305-unit-";

// Creates the ad object for the unit, builds a request and loads it. An empty identifier
// gets no ad object and one error line.
std::shared_ptr<AdObject> RequestAd(engine::World& world, AdFormat format,
                                    const std::string& adUnitId);

// Shows the advert if it has loaded, reading the flag afresh; else logs the line.
void ShowIfLoaded(engine::World& world, const std::shared_ptr<AdObject>& ad,
                  const std::string& notReady);

// Calls the component's method on every click of the button for as long as the component
// lives; a click after it has gone does nothing.
template <class C> void CallOnClick(C& component, engine::Button& button, void (C::*method)()) {
    button.onClick.Listen([owner = engine::Ref<C>(component), method] {
        if (C* alive = owner.Get()) {
            (alive->*method)();
        }
    });
}
