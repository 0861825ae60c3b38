#include "ads/LocalAdNetwork.h"

#include "ads/LocalAds.h"

namespace ads {

LocalAdNetwork::LocalAdNetwork(engine::Runtime& runtime, AdNetworkSettings settings)
    : core_(std::make_shared<local::Core>(runtime, std::move(settings))),
      video_(std::make_shared<local::LocalRewardedVideo>(core_)) {}

// The ads the game still holds find the network gone and do nothing from here on.
LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::initialize(const std::string& appId) { appId_ = appId; }

void LocalAdNetwork::initialize(std::function<void(const InitializationStatus&)> onComplete) {
    // Nothing to wait for on the desktop, but the answer still comes in the next pass
    // like every other, not inside the call.
    if (onComplete)
        core_->post([onComplete = std::move(onComplete)] {
            onComplete(InitializationStatus{true, "Local ad network ready"});
        });
}

std::shared_ptr<BannerView> LocalAdNetwork::makeBanner(const std::string& unitId, AdSize size,
                                                       AdPosition position) {
    return std::make_shared<local::LocalBanner>(core_, unitId, size, position);
}

std::shared_ptr<InterstitialAd> LocalAdNetwork::makeInterstitial(const std::string& unitId) {
    return std::make_shared<local::LocalInterstitial>(core_, unitId);
}

std::shared_ptr<RewardBasedVideoAd> LocalAdNetwork::rewardBasedVideo() { return video_; }

void LocalAdNetwork::beforeUpdate(engine::Runtime&) { core_->pass(); }

const AdNetworkSettings& LocalAdNetwork::settings() const { return core_->settings(); }

bool LocalAdNetwork::fullScreenOpen() const { return core_->fullScreenOpen(); }

}  // namespace ads
