#pragma once
// The advertising network as the game sees it: one per runtime, found with
// AdNetwork::current(). The desktop game has LocalAdNetwork; another platform's
// network takes its place behind this interface without the game noticing.
//
// Everything a network does for the game ends in events on the ads it made, raised on
// the main thread inside the network's own frame hook, never inside a call the game
// makes. A failure is an event with a message, never an exception.

#include <functional>
#include <memory>
#include <string>

#include "ads/AdFormats.h"
#include "ads/BannerView.h"
#include "ads/InterstitialAd.h"
#include "ads/RewardBasedVideoAd.h"
#include "engine/scene/Runtime.h"

namespace ads {

struct InitializationStatus {
    bool ready = true;
    std::string description;  // the network's own words
};

class AdNetwork : public engine::RuntimeService {
public:
    // Tells the network whose app it serves.
    virtual void initialize(const std::string& appId) = 0;
    // The same without an app id; onComplete runs once the network is ready (never
    // inside this call).
    virtual void initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;

    // A banner for that unit, size and place; it shows once loaded.
    virtual std::shared_ptr<BannerView> makeBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) = 0;
    // The same object every time: a second subscriber sees the first one's events too.
    virtual std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo() = 0;

    // The current runtime's network, or null when it has none.
    static AdNetwork* current();
};

}  // namespace ads
