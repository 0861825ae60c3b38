#pragma once
// Inside the local ad network: the state it shares with its ads, and the three kinds of
// ad it makes. Only LocalAdNetwork.cpp and LocalAds.cpp include this.
//
// Timing runs on real time (the runtime's unscaled frame time), because the game stops
// its own clock while its panels show. Whatever starts in a frame (a load, a show, a
// click) counts its time from the network's pass of the next frame, and every event
// goes out in the network's pass, so no event ever arrives inside a call the game made.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "ads/AdNetworkSettings.h"
#include "ads/AdOverlay.h"
#include "ads/BannerView.h"
#include "ads/InterstitialAd.h"
#include "ads/RewardBasedVideoAd.h"

namespace engine {
class Runtime;
}

namespace ads::local {

class Core;

// What the network does with each ad it is working on, once per pass.
class LocalAd {
public:
    virtual ~LocalAd() = default;
    // Overlay checks and timers; false once the network has nothing left to do for it.
    virtual bool advance(Core& core) = 0;
    // Stacking order of its full-screen show, or -1 when none is on the screen.
    virtual int fullScreenOrder() const { return -1; }
    // The player asked to close it by key; only a working close button gives in.
    virtual void closeRequested() {}
};

// Real seconds since something started, from the pass it first counts in.
class RealTimer {
public:
    void start(const Core& core);
    // Adds this pass's frame time once the timer counts; never in the frame it started,
    // which is over by the time anything could have taken time.
    void advance(const Core& core);
    double seconds() const { return seconds_; }
    // Counted in at least one pass, and `target` seconds have passed.
    bool reached(double target) const;

private:
    std::uint64_t fromFrame_ = 0;
    double seconds_ = 0;
    bool counted_ = false;
};

// Shared by the network and its ads. Ads hold it weakly: an ad kept by a component torn
// down after the runtime's services (which go first) finds it gone and does nothing.
class Core {
public:
    Core(engine::Runtime& runtime, AdNetworkSettings settings);

    engine::Runtime& runtime() const { return runtime_; }
    const AdNetworkSettings& settings() const { return settings_; }

    // The first frame whose time counts for something starting now: the next frame's
    // pass (the rest of this frame is no time at all).
    std::uint64_t countingFrom() const;
    // The frame of the pass that delivers what is posted now.
    std::uint64_t nextPassFrame() const;
    bool counts(std::uint64_t fromFrame) const;
    float frameSeconds() const;

    // True for a load that fills (the next draw of the seeded generator).
    bool drawFill();
    // Delivered in order in the next pass (this one, when the pass has not delivered yet).
    void post(std::function<void()> event);
    // The network works on the ad, and keeps it alive, until its advance() says done.
    void keep(std::shared_ptr<LocalAd> ad);
    // A click on an ad opens the settings' page.
    void openPage();
    int nextFullScreenOrder() { return ++lastOrder_; }

    // The network's frame: ads advance, Escape or Return closes the top full-screen ad
    // when it may be closed, events go out, and the game stays suspended while a
    // full-screen ad is up.
    void pass();
    bool fullScreenOpen() const;

private:
    LocalAd* topFullScreen() const;

    engine::Runtime& runtime_;
    AdNetworkSettings settings_;
    std::mt19937 fill_;
    std::vector<std::shared_ptr<LocalAd>> working_;
    std::vector<std::function<void()>> events_;
    int lastOrder_ = 0;
    std::uint64_t passedFrame_ = UINT64_MAX;  // the frame of the latest pass
};

// A full-screen ad on the screen, the same for interstitials and videos.
class FullScreenShow {
public:
    enum class Step { Unchanged, BecameClosable, Gone };

    // Puts the overlay up in the running scene; closable at once with no close time.
    void open(Core& core, OverlayKind kind, std::function<void()> onClose,
              std::function<void()> onBody);
    // The countdown, and whether the overlay was destroyed under it (then it is closed).
    Step advance(Core& core);
    // Takes the overlay down.
    void close();

    bool isOpen() const { return open_; }
    bool closable() const { return open_ && closable_; }
    int order() const { return open_ ? order_ : -1; }

private:
    FullScreenOverlay overlay_;
    RealTimer shown_;
    bool open_ = false;
    bool closable_ = false;
    int order_ = 0;
};

class LocalBanner final : public BannerView,
                          public LocalAd,
                          public std::enable_shared_from_this<LocalBanner> {
public:
    LocalBanner(std::weak_ptr<Core> core, std::string unitId, AdSize size, AdPosition position)
        : BannerView(std::move(unitId), size, position), core_(std::move(core)) {}

    void load(const AdRequest& request) override;
    void destroy() override;
    bool advance(Core& core) override;

private:
    enum class State { Fresh, Loading, Shown, Failed, Destroyed };

    void clicked();
    void finishLoad(Core& core);

    std::weak_ptr<Core> core_;
    State state_ = State::Fresh;
    RealTimer loading_;
    engine::Ref<engine::SceneObject> overlay_;
    bool onScreen_ = false;
    bool closePending_ = false;
    std::uint64_t closeFrom_ = 0;
};

class LocalInterstitial final : public InterstitialAd,
                                public LocalAd,
                                public std::enable_shared_from_this<LocalInterstitial> {
public:
    LocalInterstitial(std::weak_ptr<Core> core, std::string unitId)
        : InterstitialAd(std::move(unitId)), core_(std::move(core)) {}

    void load(const AdRequest& request) override;
    bool isLoaded() const override { return state_ == State::Loaded; }
    void show() override;
    bool advance(Core& core) override;
    int fullScreenOrder() const override { return show_.order(); }
    void closeRequested() override;

private:
    enum class State { Fresh, Loading, Loaded, Failed, Showing, Done };

    void bodyClicked();

    std::weak_ptr<Core> core_;
    State state_ = State::Fresh;
    RealTimer loading_;
    FullScreenShow show_;
};

class LocalRewardedVideo final : public RewardBasedVideoAd,
                                 public LocalAd,
                                 public std::enable_shared_from_this<LocalRewardedVideo> {
public:
    explicit LocalRewardedVideo(std::weak_ptr<Core> core) : core_(std::move(core)) {}

    void load(const AdRequest& request, const std::string& unitId) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;
    bool advance(Core& core) override;
    int fullScreenOrder() const override { return show_.order(); }
    void closeRequested() override;

private:
    void bodyClicked();
    void reward(Core& core);

    std::weak_ptr<Core> core_;
    bool loading_ = false;
    bool loaded_ = false;
    RealTimer loadTimer_;
    FullScreenShow show_;
};

}  // namespace ads::local
