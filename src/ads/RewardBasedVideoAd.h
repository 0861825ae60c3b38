#pragma once
// The network's one rewarded video, shared by everyone who asks for it: a full-screen
// video that earns a reward when watched to the end. Each show uses up the loaded
// video; it must be loaded again before the next.

#include <string>

#include "ads/Ad.h"
#include "ads/AdRequest.h"

namespace ads {

class RewardBasedVideoAd : public Ad {
public:
    AdEvent<AdEventArgs> onAdLoaded{*this};
    AdEvent<AdFailedToLoadEventArgs> onAdFailedToLoad{*this};
    AdEvent<AdEventArgs> onAdOpening{*this};
    AdEvent<AdEventArgs> onAdStarted{*this};
    // Watched to the end; raised before the player may close it.
    AdEvent<Reward> onAdRewarded{*this};
    AdEvent<AdEventArgs> onAdClosed{*this};
    AdEvent<AdEventArgs> onAdLeftApplication{*this};

    // Starts loading a video of that unit; its end is an onAdLoaded or onAdFailedToLoad
    // event, never sooner than the network's next frame. While a video is loading or
    // loaded and not yet shown, a further load changes nothing (and raises nothing).
    virtual void load(const AdRequest& request, const std::string& unitId) = 0;
    // A video is loaded and waits to be shown.
    virtual bool isLoaded() const = 0;
    // Shows the loaded video (onAdOpening, onAdStarted follow); anything else does nothing.
    virtual void show() = 0;

protected:
    RewardBasedVideoAd() : Ad(AdFormat::RewardedVideo, "") {}
};

}  // namespace ads
