#pragma once

#include <atomic>
#include <memory>
#include <string>

// The advertising interface the game talks to. A network's client library sits behind it:
// the local test network here, or on a phone a bridge to a mobile ad network's client. The
// game uses five operations, in this order: create an ad object for an ad unit, build a
// request, load the ad object with it, read its loaded flag, show it.

enum class AdFormat { Interstitial, Rewarded };

const char* AdFormatName(AdFormat format);

// What a load asks the network for. The game sets no options.
struct AdRequest {};

class AdRequestBuilder {
public:
    AdRequest Build() const { return {}; }
};

// One advert of one ad unit. The network may receive it on a thread of its own, so the loaded
// flag is released by whoever sets it and acquired by every read.
class AdObject {
public:
    AdObject(AdFormat format, std::string adUnitId)
        : format_(format), adUnitId_(std::move(adUnitId)) {}
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }

    virtual void Load(const AdRequest& request) = 0;
    // True once an advert has arrived.
    bool IsLoaded() const { return loaded_.load(std::memory_order_acquire); }
    // Puts the advert on screen; what happens to it afterwards is the network's affair.
    virtual void Show() = 0;

protected:
    // From any thread.
    void MarkLoaded() { loaded_.store(true, std::memory_order_release); }

private:
    const AdFormat format_;
    const std::string adUnitId_;
    std::atomic<bool> loaded_{false};
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Called on the main thread only.
    virtual std::shared_ptr<AdObject> CreateAd(AdFormat format, const std::string& adUnitId) = 0;
    // Once a frame on the main thread: the network's chance to report what its threads saw.
    virtual void Poll() {}
};
