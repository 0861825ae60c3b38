#pragma once
// The ad manager. When it starts it sets the network up, puts a banner at the top of the
// screen and loads a full-screen ad and the rewarded video; the game asks it for the
// full-screen ad at its break points (GameOver), and a scene button for the video
// (RewardedAdWatch). Every event of the network is logged; failures and closes are
// answered with a new request. The reward is only logged: it grants nothing.
//
// A runtime with no ad network (tests of other modules, a build without one) gets a
// manager that says so once and turns every request into nothing.

#include <memory>
#include <utility>
#include <vector>

#include "ads/AdEvent.h"
#include "ads/BannerView.h"
#include "ads/InterstitialAd.h"
#include "ads/RewardBasedVideoAd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class DemoScripty : public engine::Component {
public:
    // The top banner of the latest RequestBanner.
    std::shared_ptr<ads::BannerView> bannerView;
    // The network's one shared rewarded video.
    std::shared_ptr<ads::RewardBasedVideoAd> rewardBasedVideo;
    // The banner of the latest RequestLargeBanner.
    std::shared_ptr<ads::BannerView> bannerLargeView;
    // The full-screen ad loading or ready to show; a new one at every RequestInterstitial.
    std::shared_ptr<ads::InterstitialAd> interstitial;

    // The manager that started most recently; never cleared by the game. Until one has,
    // ad requests are skipped: callers test it first.
    static inline engine::Ref<DemoScripty> ins;

    // GameOver calls this manager took, shown or not (what the level's tests count).
    int interstitialRequests = 0;

    void start() override;
    // Lets go of every handler it subscribed, so that the shared rewarded video (and any
    // ad still up) never calls a manager that is gone.
    void onDestroy() override;

    void RequestBanner();
    void RequestLargeBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    // Shows the full-screen ad if one is loaded, and loads the next; otherwise nothing.
    void GameOver();
    // Shows the rewarded video if one is loaded; otherwise nothing.
    void RewardedAdWatch();
    // Takes the latest top banner away, if there is one.
    void DestryBanner();
    // Does nothing: the reward is only ever logged.
    void GetRewarded();

    void HandleRewardBasedVideoLoaded(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(ads::Ad& sender,
                                            const ads::AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleRewardBasedVideoStarted(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleRewardBasedVideoClosed(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(ads::Ad& sender, const ads::Reward& args);
    void HandleRewardBasedVideoLeftApplication(ads::Ad& sender, const ads::AdEventArgs& args);

    void HandleInterstialOnAdLoaded(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleInterstialOnAdFailedToLoad(ads::Ad& sender,
                                          const ads::AdFailedToLoadEventArgs& args);
    void HandleInterstialOnAdOpened(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleInterstialOnAdClosed(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleInterstialOnAdLeavingApplication(ads::Ad& sender, const ads::AdEventArgs& args);

    void HandleOnAdLoaded(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleOnAdFailedToLoad(ads::Ad& sender, const ads::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleOnAdClosed(ads::Ad& sender, const ads::AdEventArgs& args);
    void HandleOnAdLeavingApplication(ads::Ad& sender, const ads::AdEventArgs& args);

    static void reflect(engine::Reflector<DemoScripty>& r);

private:
    std::shared_ptr<ads::BannerView> makeBanner(ads::AdSize size, ads::AdPosition position);
    template <class Data>
    void subscribe(const std::shared_ptr<ads::Ad>& ad, ads::AdEvent<Data>& event,
                   void (DemoScripty::*handler)(ads::Ad&, const Data&));

    // Every subscription this manager made, to take back in onDestroy.
    std::vector<std::pair<std::weak_ptr<ads::Ad>, ads::SubscriptionToken>> subscriptions_;
};
