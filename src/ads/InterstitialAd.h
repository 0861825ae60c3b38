#pragma once
// A full-screen ad that the game shows at a break. Each one loads once and shows once;
// the game makes a new one for the next break.

#include "ads/Ad.h"
#include "ads/AdRequest.h"

namespace ads {

class InterstitialAd : public Ad {
public:
    AdEvent<AdEventArgs> onAdLoaded{*this};
    AdEvent<AdFailedToLoadEventArgs> onAdFailedToLoad{*this};
    // It is on the screen and has the player's input.
    AdEvent<AdEventArgs> onAdOpening{*this};
    // It is off the screen again and the game has its input back.
    AdEvent<AdEventArgs> onAdClosed{*this};
    AdEvent<AdEventArgs> onAdLeftApplication{*this};

    // Starts a load; its end is an onAdLoaded or onAdFailedToLoad event, never sooner
    // than the network's next frame. Only a fresh or failed ad loads; otherwise nothing.
    virtual void load(const AdRequest& request) = 0;
    // Loaded and not yet shown.
    virtual bool isLoaded() const = 0;
    // Shows a loaded ad (onAdOpening follows); anything else does nothing.
    virtual void show() = 0;

protected:
    explicit InterstitialAd(std::string unitId) : Ad(AdFormat::Interstitial, std::move(unitId)) {}
};

}  // namespace ads
