#include "ads/LocalAds.h"

#include "engine/platform/Log.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"

namespace ads::local {

namespace {

// Float frame times summed up may fall a hair short of a round number of seconds.
constexpr double kTimeSlack = 1e-6;

// Raises one of the ad's events in the next pass, keeping the ad alive until then.
template <class A, class Owner, class Data>
void post(Core& core, const std::shared_ptr<A>& ad, AdEvent<Data> Owner::*event, Data data = {}) {
    core.post([ad, event, data = std::move(data)] { (ad.get()->*event).raise(*ad, data); });
}

}  // namespace

// ---- Timing

void RealTimer::start(const Core& core) {
    fromFrame_ = core.countingFrom();
    seconds_ = 0;
    counted_ = false;
}

void RealTimer::advance(const Core& core) {
    if (!core.counts(fromFrame_)) return;
    seconds_ += core.frameSeconds();
    counted_ = true;
}

bool RealTimer::reached(double target) const { return counted_ && seconds_ + kTimeSlack >= target; }

// ---- Core

Core::Core(engine::Runtime& runtime, AdNetworkSettings settings)
    : runtime_(runtime), settings_(std::move(settings)), fill_(settings_.seed) {}

std::uint64_t Core::countingFrom() const {
    const engine::TimeState& t = runtime_.time();
    return t.frameCount + (t.inFrame ? 1 : 0);
}

std::uint64_t Core::nextPassFrame() const {
    const engine::TimeState& t = runtime_.time();
    if (!t.inFrame) return t.frameCount;
    return passedFrame_ == t.frameCount ? t.frameCount + 1 : t.frameCount;
}

bool Core::counts(std::uint64_t fromFrame) const { return runtime_.time().frameCount >= fromFrame; }

float Core::frameSeconds() const { return runtime_.time().unscaledDeltaTime; }

bool Core::drawFill() {
    // Our own conversion of the draw, so a seed fills the same loads with every library.
    const double u = static_cast<double>(fill_() >> 8) * (1.0 / 16777216.0);
    return u < settings_.fillRate;
}

void Core::post(std::function<void()> event) { events_.push_back(std::move(event)); }

void Core::keep(std::shared_ptr<LocalAd> ad) {
    if (std::find(working_.begin(), working_.end(), ad) == working_.end())
        working_.push_back(std::move(ad));
}

void Core::openPage() { runtime_.platform().openUrl(settings_.clickUrl); }

LocalAd* Core::topFullScreen() const {
    LocalAd* top = nullptr;
    for (const auto& ad : working_)
        if (ad->fullScreenOrder() >= 0 && (!top || ad->fullScreenOrder() > top->fullScreenOrder()))
            top = ad.get();
    return top;
}

bool Core::fullScreenOpen() const { return topFullScreen() != nullptr; }

void Core::pass() {
    passedFrame_ = runtime_.time().frameCount;

    // Ads first, so that a close button that starts working now takes this frame's key.
    std::vector<std::shared_ptr<LocalAd>> ads;
    ads.swap(working_);
    for (auto& ad : ads)
        if (ad->advance(*this)) keep(std::move(ad));

    const engine::InputState& in = runtime_.input();
    using engine::KeyCode;
    if (in.keyDown(KeyCode::Escape) || in.keyDown(KeyCode::Return) ||
        in.keyDown(KeyCode::KeypadEnter))
        if (LocalAd* top = topFullScreen()) top->closeRequested();

    // Handlers may ask for more; what they start is posted for the next pass.
    std::vector<std::function<void()>> due;
    due.swap(events_);
    for (auto& event : due) event();

    // The game comes back in the next frame, so the press or key that closed the ad never
    // reaches it (Escape is the game's back key).
    runtime_.setSuspended(fullScreenOpen());
}

// ---- Full-screen show

void FullScreenShow::open(Core& core, OverlayKind kind, std::function<void()> onClose,
                          std::function<void()> onBody) {
    // Equal sorting orders draw in creation order, so a later show lies on top.
    overlay_ =
        buildFullScreenOverlay(core.runtime().world(), kind, core.settings(),
                               kFullScreenSortingOrder, std::move(onClose), std::move(onBody));
    order_ = core.nextFullScreenOrder();
    // A full-screen ad owns the screen as on a phone, where the game goes to the background
    // under it: from now on nothing of the game runs (no timer, no scene load waiting for
    // this frame's end) until the last one closes.
    core.runtime().setSuspended(true);
    shown_.start(core);
    open_ = true;
    closable_ = !(core.settings().closeAfterSeconds > 0);
}

FullScreenShow::Step FullScreenShow::advance(Core& core) {
    if (!open_) return Step::Unchanged;
    if (overlayGone(overlay_.root)) {
        overlay_ = {};
        open_ = closable_ = false;
        return Step::Gone;
    }
    if (closable_) return Step::Unchanged;
    shown_.advance(core);
    const double closeAfter = core.settings().closeAfterSeconds;
    closable_ = shown_.reached(closeAfter);
    showCountdown(overlay_, closable_ ? 0 : closeAfter - shown_.seconds(), core.settings());
    return closable_ ? Step::BecameClosable : Step::Unchanged;
}

void FullScreenShow::close() {
    takeDown(overlay_.root);
    overlay_ = {};
    open_ = closable_ = false;
}

// ---- Banner

void LocalBanner::load(const AdRequest&) {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || state_ == State::Destroyed || state_ == State::Loading) return;
    state_ = State::Loading;
    loading_.start(*core);
    core->keep(shared_from_this());
}

void LocalBanner::destroy() {
    // A load under way is dropped too: a banner the player took away must not come back.
    takeDown(overlay_);
    state_ = State::Destroyed;
    closePending_ = false;
}

bool LocalBanner::advance(Core& core) {
    if (state_ == State::Destroyed) return false;
    const auto self = shared_from_this();
    if (onScreen_ && overlayGone(overlay_)) {
        onScreen_ = false;
        overlay_ = nullptr;
        if (state_ == State::Shown) state_ = State::Fresh;
        // Taken off under it (a scene load) is a close; one already due from a click says it.
        if (!closePending_) post(core, self, &BannerView::onAdClosed);
    }
    if (closePending_ && core.counts(closeFrom_)) {
        closePending_ = false;
        post(core, self, &BannerView::onAdClosed);
    }
    if (state_ == State::Loading) {
        loading_.advance(core);
        if (loading_.reached(core.settings().loadSeconds)) finishLoad(core);
    }
    return state_ == State::Loading || closePending_ || onScreen_;
}

void LocalBanner::finishLoad(Core& core) {
    const auto self = shared_from_this();
    if (!core.drawFill()) {
        // A banner already up stays up with its last ad.
        state_ = onScreen_ ? State::Shown : State::Failed;
        post(core, self, &BannerView::onAdFailedToLoad,
             AdFailedToLoadEventArgs{core.settings().failureMessage});
        return;
    }
    if (!onScreen_) {
        std::weak_ptr<LocalBanner> weak = self;
        overlay_ = buildBannerOverlay(core.runtime().world(), size(), position(), [weak] {
            if (auto b = weak.lock()) b->clicked();
        });
        onScreen_ = true;
    }
    state_ = State::Shown;
    post(core, self, &BannerView::onAdLoaded);
}

void LocalBanner::clicked() {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || !onScreen_ || overlayGone(overlay_)) return;
    const auto self = shared_from_this();
    post(*core, self, &BannerView::onAdOpening);
    post(*core, self, &BannerView::onAdLeftApplication);
    core->openPage();
    // The player is back from the page by the next frame, as far as the game can tell.
    if (!closePending_) {
        closePending_ = true;
        closeFrom_ = core->nextPassFrame() + 1;
    }
    core->keep(self);
}

// ---- Interstitial

void LocalInterstitial::load(const AdRequest&) {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || (state_ != State::Fresh && state_ != State::Failed)) return;
    state_ = State::Loading;
    loading_.start(*core);
    core->keep(shared_from_this());
}

void LocalInterstitial::show() {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || state_ != State::Loaded) return;
    state_ = State::Showing;
    // The network's own line, so that a log shows which of the game's asks put one up.
    engine::Log::write("Ad network: interstitial shown");
    std::weak_ptr<LocalInterstitial> weak = shared_from_this();
    show_.open(
        *core, OverlayKind::Interstitial,
        [weak] {
            if (auto a = weak.lock()) a->closeRequested();
        },
        [weak] {
            if (auto a = weak.lock()) a->bodyClicked();
        });
    post(*core, shared_from_this(), &InterstitialAd::onAdOpening);
    core->keep(shared_from_this());
}

bool LocalInterstitial::advance(Core& core) {
    const auto self = shared_from_this();
    if (state_ == State::Loading) loading_.advance(core);
    if (state_ == State::Loading && loading_.reached(core.settings().loadSeconds)) {
        if (core.drawFill()) {
            state_ = State::Loaded;
            post(core, self, &InterstitialAd::onAdLoaded);
        } else {
            state_ = State::Failed;
            post(core, self, &InterstitialAd::onAdFailedToLoad,
                 AdFailedToLoadEventArgs{core.settings().failureMessage});
        }
    }
    if (state_ == State::Showing && show_.advance(core) == FullScreenShow::Step::Gone) {
        state_ = State::Done;
        post(core, self, &InterstitialAd::onAdClosed);
    }
    return state_ == State::Loading || state_ == State::Showing;
}

void LocalInterstitial::closeRequested() {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || state_ != State::Showing || !show_.closable()) return;
    show_.close();
    state_ = State::Done;
    post(*core, shared_from_this(), &InterstitialAd::onAdClosed);
}

void LocalInterstitial::bodyClicked() {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || state_ != State::Showing) return;
    post(*core, shared_from_this(), &InterstitialAd::onAdLeftApplication);
    core->openPage();
}

// ---- Rewarded video

void LocalRewardedVideo::load(const AdRequest&, const std::string& unitId) {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || loading_ || loaded_) return;
    setUnitId(unitId);
    loading_ = true;
    loadTimer_.start(*core);
    core->keep(shared_from_this());
}

void LocalRewardedVideo::show() {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || !loaded_ || show_.isOpen()) return;
    loaded_ = false;
    engine::Log::write("Ad network: rewarded video shown");
    std::weak_ptr<LocalRewardedVideo> weak = shared_from_this();
    show_.open(
        *core, OverlayKind::RewardedVideo,
        [weak] {
            if (auto a = weak.lock()) a->closeRequested();
        },
        [weak] {
            if (auto a = weak.lock()) a->bodyClicked();
        });
    const auto self = shared_from_this();
    post(*core, self, &RewardBasedVideoAd::onAdOpening);
    post(*core, self, &RewardBasedVideoAd::onAdStarted);
    if (show_.closable()) reward(*core);
    core->keep(self);
}

bool LocalRewardedVideo::advance(Core& core) {
    const auto self = shared_from_this();
    if (loading_) loadTimer_.advance(core);
    if (loading_ && loadTimer_.reached(core.settings().loadSeconds)) {
        loading_ = false;
        loaded_ = core.drawFill();
        if (loaded_)
            post(core, self, &RewardBasedVideoAd::onAdLoaded);
        else
            post(core, self, &RewardBasedVideoAd::onAdFailedToLoad,
                 AdFailedToLoadEventArgs{core.settings().failureMessage});
    }
    switch (show_.advance(core)) {
        case FullScreenShow::Step::BecameClosable:
            reward(core);
            break;
        case FullScreenShow::Step::Gone:
            post(core, self, &RewardBasedVideoAd::onAdClosed);
            break;
        case FullScreenShow::Step::Unchanged:
            break;
    }
    return loading_ || show_.isOpen();
}

void LocalRewardedVideo::reward(Core& core) {
    post(core, shared_from_this(), &RewardBasedVideoAd::onAdRewarded,
         Reward{core.settings().rewardType, core.settings().rewardAmount});
}

void LocalRewardedVideo::closeRequested() {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || !show_.closable()) return;
    show_.close();
    post(*core, shared_from_this(), &RewardBasedVideoAd::onAdClosed);
}

void LocalRewardedVideo::bodyClicked() {
    std::shared_ptr<Core> core = core_.lock();
    if (!core || !show_.isOpen()) return;
    post(*core, shared_from_this(), &RewardBasedVideoAd::onAdLeftApplication);
    core->openPage();
}

}  // namespace ads::local
