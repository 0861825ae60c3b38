#pragma once
// A banner: a strip or box of ad at a fixed place on the screen. Once its ad has loaded
// the network shows it there by itself until the banner is destroyed; the game never
// asks to show it.

#include "ads/Ad.h"
#include "ads/AdRequest.h"

namespace ads {

class BannerView : public Ad {
public:
    AdEvent<AdEventArgs> onAdLoaded{*this};
    AdEvent<AdFailedToLoadEventArgs> onAdFailedToLoad{*this};
    // The player clicked it and the ad takes over (a page opens).
    AdEvent<AdEventArgs> onAdOpening{*this};
    // The player is back in the game after an opening, or the banner was taken off.
    AdEvent<AdEventArgs> onAdClosed{*this};
    AdEvent<AdEventArgs> onAdLeftApplication{*this};

    // Starts a load; its end is an onAdLoaded or onAdFailedToLoad event, never sooner
    // than the network's next frame. A load already under way goes on as it was.
    virtual void load(const AdRequest& request) = 0;
    // Takes the banner off the screen for good and drops a load under way; no event.
    // A banner that never showed has nothing to take off.
    virtual void destroy() = 0;

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

protected:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : Ad(AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

private:
    AdSize size_;
    AdPosition position_;
};

}  // namespace ads
