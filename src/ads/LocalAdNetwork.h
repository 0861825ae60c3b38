#pragma once
// The desktop's ad network: no servers, only Wildshot's own house ads, with its
// behaviour (load time, fill rate, close time, reward, the page a click opens) taken
// from AdNetworkSettings. Loads and countdowns run on real time, so they go on while
// the game's clock stands still behind a panel. Its ads are ordinary UI objects in the
// running scene (see AdOverlay.h); a scene load takes them down, which their ads take
// as a close. While a full-screen ad is up it has all of the game's input.
//
// It runs in the frame as a service, after the engine's event system: in its pass the
// ads advance, Escape or Return closes a full-screen ad whose close button works, the
// events of the frame go out, and a full-screen ad drops the game's input.

#include <memory>
#include <string>

#include "ads/AdNetwork.h"
#include "ads/AdNetworkSettings.h"

namespace ads {

namespace local {
class Core;
class LocalRewardedVideo;
}  // namespace local

class LocalAdNetwork : public AdNetwork {
public:
    explicit LocalAdNetwork(engine::Runtime& runtime, AdNetworkSettings settings = {});
    ~LocalAdNetwork() override;

    void initialize(const std::string& appId) override;
    void initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    std::shared_ptr<BannerView> makeBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo() override;

    void beforeUpdate(engine::Runtime& runtime) override;

    const AdNetworkSettings& settings() const;
    // The app id of the latest initialize(appId); empty before one.
    const std::string& appId() const { return appId_; }
    // A full-screen ad is on the screen.
    bool fullScreenOpen() const;

private:
    std::shared_ptr<local::Core> core_;
    std::shared_ptr<local::LocalRewardedVideo> video_;
    std::string appId_;
};

}  // namespace ads
