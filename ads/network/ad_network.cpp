/*
 * Turns an ad format into the lowercase word used in log lines and state dumps.
 */
#include "ads/network/ad_network.h"

const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}
