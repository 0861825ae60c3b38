/*
 * Drives the ads through requests and the events that answer them. start publishes the manager in
 * ins, sets the network up and makes the first requests; from then on the handlers log each event,
 * and several ask for the next ad, so the cycle keeps itself going. Each request looks the network
 * up anew and leaves the current ads alone when there is none. Handlers are attached through
 * subscribe, which records a token, and onDestroy uses those tokens to detach them before the
 * manager goes.
 */
#include "ads/DemoScripty.h"

#include <algorithm>
#include <string>

#include "ads/AdDeployment.h"
#include "ads/AdNetwork.h"
#include "ads/AdRequest.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"

namespace {

using engine::Log;

// Looked up at each request rather than kept: the runtime tears its services down before
// its scene, so a kept pointer would outlive the network.
ads::AdNetwork* network() { return ads::AdNetwork::current(); }

}  // namespace

void DemoScripty::start() {
    // Set before the network test, so ins names this manager even in a runtime without ads.
    ins = this;
    ads::AdNetwork* net = network();
    if (!net) {
        Log::write("DemoScripty: no ad network in this runtime; ads are off");
        return;
    }
    net->initialize(ads::AdDeployment::currentIds().appId);
    // Nothing waits for readiness: the requests below go out in the same call, before this
    // callback can have run.
    net->initialize([](const ads::InitializationStatus&) {});
    RequestBanner();
    RequestInterstitial();
    // Must come before the request, which returns at once while rewardBasedVideo is null.
    rewardBasedVideo = net->rewardBasedVideo();
    RequestRewardBasedVideo();
    rewardBasedVideo = net->rewardBasedVideo();
    if (rewardBasedVideo) {
        // The network hands out this same object every time, so it can outlive this manager with
        // the handlers still on it; onDestroy has to take them off.
        ads::RewardBasedVideoAd& v = *rewardBasedVideo;
        subscribe(rewardBasedVideo, v.onAdLoaded, &DemoScripty::HandleRewardBasedVideoLoaded);
        subscribe(rewardBasedVideo, v.onAdFailedToLoad,
                  &DemoScripty::HandleRewardBasedVideoFailedToLoad);
        subscribe(rewardBasedVideo, v.onAdOpening, &DemoScripty::HandleRewardBasedVideoOpened);
        subscribe(rewardBasedVideo, v.onAdStarted, &DemoScripty::HandleRewardBasedVideoStarted);
        subscribe(rewardBasedVideo, v.onAdRewarded, &DemoScripty::HandleRewardBasedVideoRewarded);
        subscribe(rewardBasedVideo, v.onAdClosed, &DemoScripty::HandleRewardBasedVideoClosed);
        subscribe(rewardBasedVideo, v.onAdLeftApplication,
                  &DemoScripty::HandleRewardBasedVideoLeftApplication);
    }
    RequestRewardBasedVideo();
}

void DemoScripty::onDestroy() {
    // The list holds weak pointers, so it keeps no ad alive; an ad that is already gone fails the
    // lock and is passed over.
    for (auto& [ad, token] : subscriptions_)
        if (std::shared_ptr<ads::Ad> a = ad.lock()) a->unsubscribe(token);
    subscriptions_.clear();
}

// Data is deduced from both the event and the handler, so a handler with the wrong argument type
// does not compile: onAdRewarded accepts only one taking a Reward.
template <class Data>
void DemoScripty::subscribe(const std::shared_ptr<ads::Ad>& ad, ads::AdEvent<Data>& event,
                            void (DemoScripty::*handler)(ads::Ad&, const Data&)) {
    // onDestroy takes every one of these back, so `this` is alive whenever one runs.
    const ads::SubscriptionToken token = event.subscribe(
        [this, handler](ads::Ad& sender, const Data& data) { (this->*handler)(sender, data); });
    subscriptions_.emplace_back(ad, token);
}

std::shared_ptr<ads::BannerView> DemoScripty::makeBanner(ads::AdSize size,
                                                         ads::AdPosition position) {
    ads::AdNetwork* net = network();
    if (!net) return nullptr;
    std::shared_ptr<ads::BannerView> banner =
        net->makeBanner(ads::AdDeployment::currentIds().bannerUnit, size, position);
    if (!banner) return nullptr;
    // Ads that are gone need no taking back; dropping them keeps the list to what lives.
    std::erase_if(subscriptions_, [](const auto& s) { return s.first.expired(); });
    // Subscribing after the load misses nothing: its result is never raised before the network's
    // next frame.
    banner->load(ads::AdRequest{});
    subscribe(banner, banner->onAdLoaded, &DemoScripty::HandleOnAdLoaded);
    subscribe(banner, banner->onAdFailedToLoad, &DemoScripty::HandleOnAdFailedToLoad);
    subscribe(banner, banner->onAdOpening, &DemoScripty::HandleOnAdOpened);
    subscribe(banner, banner->onAdClosed, &DemoScripty::HandleOnAdClosed);
    subscribe(banner, banner->onAdLeftApplication, &DemoScripty::HandleOnAdLeavingApplication);
    return banner;
}

void DemoScripty::RequestBanner() {
    // bannerView is replaced only on success; a null from makeBanner leaves the earlier pointer in
    // place.
    if (auto banner = makeBanner(ads::AdSize::banner(), ads::AdPosition::Top))
        bannerView = std::move(banner);
}

void DemoScripty::RequestLargeBanner() {
    if (auto banner = makeBanner(ads::AdSize::mediumRectangle(), ads::AdPosition::BottomRight))
        bannerLargeView = std::move(banner);
}

void DemoScripty::RequestInterstitial() {
    ads::AdNetwork* net = network();
    if (!net) return;
    std::shared_ptr<ads::InterstitialAd> ad =
        net->makeInterstitial(ads::AdDeployment::currentIds().interstitialUnit);
    if (!ad) return;
    std::erase_if(subscriptions_, [](const auto& s) { return s.first.expired(); });
    // The member now names an ad still to be loaded, so GameOver shows nothing until its isLoaded
    // turns true.
    interstitial = ad;
    ad->load(ads::AdRequest{});
    subscribe(ad, ad->onAdLoaded, &DemoScripty::HandleInterstialOnAdLoaded);
    subscribe(ad, ad->onAdFailedToLoad, &DemoScripty::HandleInterstialOnAdFailedToLoad);
    subscribe(ad, ad->onAdOpening, &DemoScripty::HandleInterstialOnAdOpened);
    subscribe(ad, ad->onAdClosed, &DemoScripty::HandleInterstialOnAdClosed);
    subscribe(ad, ad->onAdLeftApplication, &DemoScripty::HandleInterstialOnAdLeavingApplication);
}

void DemoScripty::RequestRewardBasedVideo() {
    if (!network() || !rewardBasedVideo) return;
    // The rewarded unit is given at each load, where the other formats take theirs when they are
    // made.
    rewardBasedVideo->load(ads::AdRequest{}, ads::AdDeployment::currentIds().rewardedUnit);
}

void DemoScripty::GameOver() {
    ++interstitialRequests;
    if (!interstitial || !interstitial->isLoaded()) return;
    interstitial->show();
    // Comes after show because it points interstitial at a new ad; the other way round, show would
    // reach the one that has not loaded yet.
    RequestInterstitial();
}

void DemoScripty::RewardedAdWatch() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
}

void DemoScripty::DestryBanner() {
    // destroy raises no event, so HandleOnAdClosed does not run and no new banner is requested.
    // The large banner is left as it is, and bannerView still points at the destroyed one.
    if (bannerView) bannerView->destroy();
}

void DemoScripty::GetRewarded() {}

// ---- Rewarded video

void DemoScripty::HandleRewardBasedVideoLoaded(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleRewardBasedVideoLoaded event received");
}

void DemoScripty::HandleRewardBasedVideoFailedToLoad(ads::Ad&,
                                                     const ads::AdFailedToLoadEventArgs& args) {
    Log::write("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}

void DemoScripty::HandleRewardBasedVideoOpened(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleRewardBasedVideoOpened event received");
}

void DemoScripty::HandleRewardBasedVideoStarted(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleRewardBasedVideoStarted event received");
}

void DemoScripty::HandleRewardBasedVideoClosed(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleRewardBasedVideoClosed event received");
}

void DemoScripty::HandleRewardBasedVideoRewarded(ads::Ad&, const ads::Reward& args) {
    // The next video is asked for here, at the reward; HandleRewardBasedVideoClosed only logs.
    RequestRewardBasedVideo();
    Log::write("HandleRewardBasedVideoRewarded event received for " + args.amountText() + " " +
               args.type);
}

void DemoScripty::HandleRewardBasedVideoLeftApplication(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleRewardBasedVideoLeftApplication event received");
}

// ---- Interstitial

void DemoScripty::HandleInterstialOnAdLoaded(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleAdLoaded event received");
}

void DemoScripty::HandleInterstialOnAdFailedToLoad(ads::Ad&,
                                                   const ads::AdFailedToLoadEventArgs& args) {
    Log::write("HandleFailedToReceiveAd event received with message: " + args.message);
    // The retry makes a fresh ad object. The network raises no event inside a call, so a load that
    // fails again comes back here later and does not recurse.
    RequestInterstitial();
}

void DemoScripty::HandleInterstialOnAdOpened(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleAdOpened event received");
}

void DemoScripty::HandleInterstialOnAdClosed(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleAdClosed event received");
    RequestInterstitial();
}

void DemoScripty::HandleInterstialOnAdLeavingApplication(ads::Ad&, const ads::AdEventArgs&) {
    RequestInterstitial();
    Log::write("HandleAdLeavingApplication event received");
}

// ---- Banners

void DemoScripty::HandleOnAdLoaded(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleAdLoaded event received");
}

void DemoScripty::HandleOnAdFailedToLoad(ads::Ad&, const ads::AdFailedToLoadEventArgs& args) {
    Log::write("HandleFailedToReceiveAd event received with message: " + args.message);
    RequestBanner();
}

void DemoScripty::HandleOnAdOpened(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleAdOpened event received");
}

void DemoScripty::HandleOnAdClosed(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleAdClosed event received");
    RequestBanner();
}

void DemoScripty::HandleOnAdLeavingApplication(ads::Ad&, const ads::AdEventArgs&) {
    Log::write("HandleAdLeavingApplication event received");
}

void DemoScripty::reflect(engine::Reflector<DemoScripty>& r) {
    // The strings are separate from the C++ names: renaming a method leaves them as they are, and
    // whatever looks a method up by name needs the exact spelling. Only methods without arguments
    // are listed; the event handlers are reached through subscribe instead.
    r.method("GameOver", &DemoScripty::GameOver)
        .method("RewardedAdWatch", &DemoScripty::RewardedAdWatch)
        .method("RequestBanner", &DemoScripty::RequestBanner)
        .method("RequestLargeBanner", &DemoScripty::RequestLargeBanner)
        .method("RequestInterstitial", &DemoScripty::RequestInterstitial)
        .method("RequestRewardBasedVideo", &DemoScripty::RequestRewardBasedVideo)
        .method("DestryBanner", &DemoScripty::DestryBanner)
        .method("GetRewarded", &DemoScripty::GetRewarded);
}
