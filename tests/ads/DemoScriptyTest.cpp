// The ad manager: what it asks the network for and when, and the line it logs for every
// event, through the desktop's network set up the way each test needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdDeployment.h"
#include "ads/AdsFixture.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

using testing_support::AdsFixture;
using testing_support::quickAds;
using Lines = std::vector<std::string>;

// Banner and interstitial log the same text, so a count of two can mean one of each.
const std::string kBannerLoaded = "HandleAdLoaded event received";
const std::string kVideoLoaded = "HandleRewardBasedVideoLoaded event received";

// ---- A network that only writes down what it is asked, to see the manager's order.

struct Calls {
    // One list shared by the network and every ad it makes, so calls on different objects fall
    // into a single order. It is held by shared_ptr because the test goes on reading it after the
    // runtime has taken the network over.
    std::vector<std::string> list;
};

// Raises no events, so after start the manager acts only when the test calls it.
class RecordingBanner : public ads::BannerView {
public:
    RecordingBanner(std::shared_ptr<Calls> c, std::string unit, ads::AdSize s, ads::AdPosition p)
        : BannerView(std::move(unit), s, p), calls_(std::move(c)) {}
    void load(const ads::AdRequest& r) override {
        calls_->list.push_back(r.isDefault() ? "banner load" : "banner load (targeted)");
    }
    void destroy() override { calls_->list.push_back("banner destroy"); }

private:
    std::shared_ptr<Calls> calls_;
};

class RecordingInterstitial : public ads::InterstitialAd {
public:
    RecordingInterstitial(std::shared_ptr<Calls> c, std::string unit)
        : InterstitialAd(std::move(unit)), calls_(std::move(c)) {}
    void load(const ads::AdRequest& r) override {
        calls_->list.push_back(r.isDefault() ? "interstitial load"
                                             : "interstitial load (targeted)");
    }
    // Never loaded, so the manager never finds an interstitial it could show.
    bool isLoaded() const override { return false; }
    void show() override { calls_->list.push_back("interstitial show"); }

private:
    std::shared_ptr<Calls> calls_;
};

class RecordingVideo : public ads::RewardBasedVideoAd {
public:
    explicit RecordingVideo(std::shared_ptr<Calls> c) : calls_(std::move(c)) {}
    void load(const ads::AdRequest& r, const std::string& unit) override {
        // The handler count is taken at the moment of the call, which is how the test tells a load
        // made before the manager subscribed from one made after.
        calls_->list.push_back(
            std::string(r.isDefault() ? "video load " : "video load (targeted) ") + unit +
            " with " + std::to_string(subscriberCount()) + " handlers");
    }
    bool isLoaded() const override { return false; }
    void show() override { calls_->list.push_back("video show"); }

private:
    std::shared_ptr<Calls> calls_;
};

class RecordingNetwork : public ads::AdNetwork {
public:
    // Members are initialised in the order they are declared, so calls_ already holds the list
    // when video_ copies it. Declaring video_ first would hand it an empty pointer.
    explicit RecordingNetwork(std::shared_ptr<Calls> c)
        : calls_(std::move(c)), video_(std::make_shared<RecordingVideo>(calls_)) {}
    void initialize(const std::string& appId) override {
        calls_->list.push_back("initialize " + appId);
    }
    // Notes whether a callback was passed but never calls it, so the requests that follow cannot
    // be waiting for it.
    void initialize(std::function<void(const ads::InitializationStatus&)> done) override {
        calls_->list.push_back(done ? "initialize with a callback" : "initialize with nothing");
    }
    std::shared_ptr<ads::BannerView> makeBanner(const std::string& unit, ads::AdSize s,
                                                ads::AdPosition p) override {
        // Any position but the top is written as "elsewhere"; a test that needs the exact one asks
        // the banner itself.
        calls_->list.push_back("banner " + unit + " " + std::to_string(s.width) + "x" +
                               std::to_string(s.height) +
                               (p == ads::AdPosition::Top ? " top" : " elsewhere"));
        return std::make_shared<RecordingBanner>(calls_, unit, s, p);
    }
    std::shared_ptr<ads::InterstitialAd> makeInterstitial(const std::string& unit) override {
        calls_->list.push_back("interstitial " + unit);
        return std::make_shared<RecordingInterstitial>(calls_, unit);
    }
    // Hands out the same object every time, so handlers added after one request are still counted
    // at the next.
    std::shared_ptr<ads::RewardBasedVideoAd> rewardBasedVideo() override {
        calls_->list.push_back("the shared video");
        return video_;
    }

private:
    std::shared_ptr<Calls> calls_;
    std::shared_ptr<RecordingVideo> video_;
};

class DemoScriptyTest : public AdsFixture {};

TEST_F(DemoScriptyTest, StartSetsTheNetworkUpAndRequestsInItsOrderWithTheConfiguredIds) {
    auto calls = std::make_shared<Calls>();
    // Added straight to the runtime in place of installNetwork(), together with the ids, and
    // before the step in which the manager starts and looks for them.
    rt().addService<ads::AdNetwork>(std::make_unique<RecordingNetwork>(calls));
    rt().addService(std::make_unique<ads::AdDeployment>(
        ads::AdUnitIds{"app-7", "banner-7", "interstitial-7", "video-7"}));
    DemoScripty& m = manager();
    step();

    EXPECT_EQ(DemoScripty::ins.get(), &m);
    const Lines want = {
        "initialize app-7",
        "initialize with a callback",
        "banner banner-7 320x50 top",
        "banner load",
        "interstitial interstitial-7",
        "interstitial load",
        "the shared video",
        "video load video-7 with 0 handlers",
        "the shared video",
        // The seven video handlers go on between the two loads.
        "video load video-7 with 7 handlers",
    };
    // Compares the whole list, so an extra, missing or swapped call fails as surely as a wrong id.
    EXPECT_EQ(calls->list, want);
    ASSERT_TRUE(m.bannerView && m.interstitial);
    EXPECT_EQ(m.bannerView->subscriberCount(), 5u);
    EXPECT_EQ(m.interstitial->subscriberCount(), 5u);

    // Drops the calls made during start, leaving only what the large banner causes.
    calls->list.clear();
    m.RequestLargeBanner();
    EXPECT_EQ(calls->list, (Lines{"banner banner-7 300x250 elsewhere", "banner load"}));
    ASSERT_TRUE(m.bannerLargeView);
    // The recorded line only said "elsewhere", so the corner is checked here.
    EXPECT_EQ(m.bannerLargeView->position(), ads::AdPosition::BottomRight);
}

// ---- Through the desktop network

struct LoadCase {
    const char* name;
    float loadSeconds;
    double fillRate;
    double quietFor;  // real seconds in which no load has ended yet
    Lines want;       // once they have
};

// One line each for banner, interstitial and video, in the order they were requested. These lists
// copy the strings above as the program starts, and within one file that happens from top to
// bottom, so they must stay below them.
const Lines kAllFilled = {kBannerLoaded, "HandleAdLoaded event received", kVideoLoaded};
const std::string kBannerOrInterstitialFailed =
    "HandleFailedToReceiveAd event received with message: Nothing to show";
// Both the banner and the interstitial report failure with the same line; the video has its own.
const Lines kNoneFilled = {
    kBannerOrInterstitialFailed, kBannerOrInterstitialFailed,
    "HandleRewardBasedVideoFailedToLoad event received with message: Nothing to show"};

// Runs one body over fills and failures with different load times, each case giving its own quiet
// period and expected lines.
class StartLoadsTest : public AdsFixture, public testing::WithParamInterface<LoadCase> {};

// The game's clock stands still throughout: the network's time is real time.
TEST_P(StartLoadsTest, EachLoadIsLoggedWhenItEnds) {
    const LoadCase& k = GetParam();
    ads::AdNetworkSettings s = quickAds();
    s.loadSeconds = k.loadSeconds;
    s.fillRate = k.fillRate;
    s.failureMessage = "Nothing to show";
    installNetwork(s);
    rt().time().timeScale = 0;
    DemoScripty& m = manager();
    step();
    // Kept so the failing case can tell, by comparing pointers, whether new objects replaced
    // these.
    const auto firstBanner = m.bannerView;
    const auto firstInterstitial = m.interstitial;
    // Stops just short of the end of the load, and the 0.2 s that follow carry the clock past it:
    // 1.4 then 1.6 for a load of 1.5 s, 1.9 then 2.1 for one of 2 s.
    run(k.quietFor);
    EXPECT_EQ(adLines(), Lines{});
    run(0.2);
    EXPECT_EQ(adLines(), k.want);
    if (k.fillRate == 0) {
        // A failed banner or interstitial is asked for again at once; the video is not.
        EXPECT_NE(m.bannerView, firstBanner);
        EXPECT_NE(m.interstitial, firstInterstitial);
        clearAdLines();
        // The retries began when the first loads failed, at about 2 s, so they end near 4 s. The
        // clock stands at about 2.1 s and this takes it to 4.1 s, past that second round and well
        // before a third. The video is not retried, hence two lines and not three.
        run(k.loadSeconds);
        EXPECT_EQ(adLines(), (Lines{kBannerOrInterstitialFailed, kBannerOrInterstitialFailed}));
    }
}

// Even a load of 0 s logs nothing in the step that starts the manager; its quiet period of 0
// checks exactly that.
INSTANTIATE_TEST_SUITE_P(
    Loads, StartLoadsTest,
    testing::Values(LoadCase{"FillingInTheNextFrame", 0, 1, 0, kAllFilled},
                    LoadCase{"FillingAfterOneAndAHalfSeconds", 1.5f, 1, 1.4, kAllFilled},
                    LoadCase{"NeverFilling", 2, 0, 1.9, kNoneFilled}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Only two frames pass against a load of 1.5 s, so the interstitial is still loading when the game
// ends. The unchanged pointer shows that no replacement was requested.
TEST_F(DemoScriptyTest, GameOverWithNothingLoadedDoesNothingAndRequestsNothing) {
    ads::AdNetworkSettings s = quickAds();
    s.loadSeconds = 1.5f;
    installNetwork(s);
    DemoScripty& m = manager();
    step();
    const auto loading = m.interstitial;
    m.GameOver();
    step();
    EXPECT_EQ(m.interstitial, loading);
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_EQ(adLines(), Lines{});
}

TEST_F(DemoScriptyTest, GameOverShowsALoadedInterstitialOnceAndLoadsTheNext) {
    ads::AdNetworkSettings s = quickAds();
    s.loadSeconds = 1.5f;
    installNetwork(s);
    DemoScripty& m = manager();
    step();
    // Goes past the 1.5 s load, so the interstitial is ready to show.
    run(1.6);
    ASSERT_TRUE(m.interstitial->isLoaded());
    const auto shown = m.interstitial;
    clearAdLines();

    m.GameOver();
    // The replacement is requested inside GameOver() itself, before another frame runs.
    EXPECT_NE(m.interstitial, shown);
    EXPECT_FALSE(m.interstitial->isLoaded());
    // The new one is still loading, so a second break shows nothing more.
    m.GameOver();
    step();
    EXPECT_EQ(overlayCount(), 1);
    EXPECT_EQ(adLines(), Lines{"HandleAdOpened event received"});
}

TEST_F(DemoScriptyTest, AClosedInterstitialIsLoggedAndAnotherRequested) {
    installNetwork();
    DemoScripty& m = manager();
    // The first step starts the manager and makes the requests; the second lets the loads of 0 s
    // end, so GameOver() has something to show.
    step(2);
    m.GameOver();
    // This is already the replacement that GameOver() asked for, not the ad on screen. Closing
    // that ad must request yet another.
    const auto next = m.interstitial;
    // Outlasts the 3 s that quickAds() makes the close button wait. The replacement also fills in
    // this time, and clearing the log afterwards removes its line.
    run(3.1);
    clearAdLines();
    clickClose();
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_NE(m.interstitial, next);
    step();
    // The one asked for at the close fills in the next frame.
    EXPECT_EQ(adLines(), (Lines{"HandleAdClosed event received", "HandleAdLoaded event received"}));
}

TEST_F(DemoScriptyTest, AClickedBannerLogsItsEventsAndTheCloseRequestsAnotherBanner) {
    installNetwork();
    DemoScripty& m = manager();
    step(2);
    const auto first = m.bannerView;
    clearAdLines();
    // The desktop network draws its banner as objects in the world, so the test finds the plate by
    // path and clicks its centre as a player would.
    engine::SceneObject* plate = world().find("Ad Banner/Plate");
    ASSERT_NE(plate, nullptr);
    clickAt(static_cast<engine::ui::RectTransform&>(plate->transform()).screenRect().center());
    step(2);
    // The last line belongs to the banner requested at the close, which fills within the extra
    // steps.
    EXPECT_EQ(adLines(),
              (Lines{"HandleAdOpened event received", "HandleAdLeavingApplication event received",
                     "HandleAdClosed event received", kBannerLoaded}));
    EXPECT_NE(m.bannerView, first);
    // quickAds() leaves clickUrl alone, so the address expected here is the default one.
    EXPECT_EQ(rt().platform().openedUrls(), Lines{"https://wildshot.example/"});
}

struct RewardCase {
    const char* name;
    std::string type;
    double amount;
    std::string want;
};

class RewardLineTest : public AdsFixture, public testing::WithParamInterface<RewardCase> {};

// The reward arrives within 3.1 s of the opening, and no loaded line may have come by then. As a
// load takes 0.5 s, the next video cannot have been asked for before about 2.6 s; a request made
// at the opening would have logged its line at 0.5 s.
TEST_P(RewardLineTest, TheRewardIsLoggedAfterTheNextVideoIsAskedFor) {
    ads::AdNetworkSettings s = quickAds();
    s.loadSeconds = 0.5f;
    s.rewardType = GetParam().type;
    s.rewardAmount = GetParam().amount;
    installNetwork(s);
    DemoScripty& m = manager();
    step();
    run(0.6);
    clearAdLines();
    m.RewardedAdWatch();
    run(3.1);
    EXPECT_EQ(adLines(), (Lines{"HandleRewardBasedVideoOpened event received",
                                "HandleRewardBasedVideoStarted event received", GetParam().want}));
    // The load it asked for goes on while the video is still up.
    run(0.5);
    EXPECT_TRUE(m.rewardBasedVideo->isLoaded());
    // The log was cleared after the first load, so this one line is the next video's.
    EXPECT_EQ(countLines(kVideoLoaded), 1);
}

// The amounts check the number's text: no decimal point for whole ones, 2.5 kept as it is, and no
// grouping in 250000.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardLineTest,
    testing::Values(RewardCase{"WholeAmount", "coins", 10,
                               "HandleRewardBasedVideoRewarded event received for 10 coins"},
                    RewardCase{"Fraction", "gems", 2.5,
                               "HandleRewardBasedVideoRewarded event received for 2.5 gems"},
                    RewardCase{"Large", "points", 250000,
                               "HandleRewardBasedVideoRewarded event received for 250000 points"}),
    [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// The video is one object shared through the network, so each of its events reaches the handlers
// of both managers. Two loaded lines therefore mean one event heard twice.
TEST_F(DemoScriptyTest, TwoLiveManagersLogEveryVideoEventTwice) {
    installNetwork();
    DemoScripty& first = manager("First");
    manager("Second");
    step(2);
    EXPECT_EQ(countLines(kVideoLoaded), 2);
    first.RewardedAdWatch();
    run(3.1);
    clickClose();
    for (const char* line : {"HandleRewardBasedVideoOpened event received",
                             "HandleRewardBasedVideoStarted event received",
                             "HandleRewardBasedVideoRewarded event received for 10 coins",
                             "HandleRewardBasedVideoClosed event received"})
        EXPECT_EQ(countLines(line), 2) << line;
}

TEST_F(DemoScriptyTest, ADestroyedManagerHearsNothingMore) {
    ads::AdNetworkSettings s = quickAds();
    s.loadSeconds = 0.5f;
    installNetwork(s);
    DemoScripty& gone = manager("Gone");
    DemoScripty& stays = manager("Stays");
    step();
    // These copies keep the ads alive after their manager has gone, so their handler counts can
    // still be read.
    const auto video = stays.rewardBasedVideo;
    const auto goneBanner = gone.bannerView;
    const auto goneInterstitial = gone.interstitial;
    // The step after this carries the destruction out while the loads of 0.5 s are still under
    // way.
    world().destroy(gone.sceneObject());
    step();
    // Each manager adds seven handlers to the shared video, so of fourteen only those of the
    // remaining one are left.
    EXPECT_EQ(video->subscriberCount(), 7u);
    EXPECT_EQ(goneBanner->subscriberCount(), 0u);
    EXPECT_EQ(goneInterstitial->subscriberCount(), 0u);
    // Its banner and interstitial still fill, and nobody logs them: two lines are the
    // other manager's banner and interstitial, one its video.
    run(0.6);
    EXPECT_EQ(countLines(kBannerLoaded), 2);
    EXPECT_EQ(countLines(kVideoLoaded), 1);
}

// No network is installed here, so every request has to cope with its absence, both during start
// and when called directly.
TEST_F(DemoScriptyTest, WithoutANetworkTheManagerSaysSoOnceAndRequestsNothing) {
    DemoScripty& m = manager();
    step();
    m.RequestBanner();
    m.RequestLargeBanner();
    m.RequestInterstitial();
    m.RequestRewardBasedVideo();
    m.GameOver();
    m.RewardedAdWatch();
    m.DestryBanner();
    step();
    EXPECT_EQ(DemoScripty::ins.get(), &m);
    EXPECT_EQ(m.interstitialRequests, 1);
    EXPECT_FALSE(m.bannerView || m.bannerLargeView || m.interstitial || m.rewardBasedVideo);
    const auto& lines = log().lines();
    // Start and the calls above all run without a network, yet the notice may appear only once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "DemoScripty: no ad network in this runtime; ads are off"),
              1);
}

TEST_F(DemoScriptyTest, TheLatestManagerToStartIsTheInstanceUntilItIsDestroyed) {
    DemoScripty& first = manager("A");
    // The instance is set when a manager starts, which happens in the step, not when it is
    // created. As ins is static, this also needs any manager from an earlier test to read as gone.
    EXPECT_FALSE(DemoScripty::ins);
    step();
    EXPECT_EQ(DemoScripty::ins.get(), &first);
    DemoScripty& second = manager("B");
    step();
    EXPECT_EQ(DemoScripty::ins.get(), &second);
    world().destroy(second.sceneObject());
    step();
    // Nothing sets it back to the first: a destroyed manager only reads as gone.
    EXPECT_FALSE(DemoScripty::ins);
}

// Makes one button for each method, named after it, whose onClick gives the manager's id and the
// method as text. Two are clicked; of the others the test asks only that the scene loads with
// them.
TEST_F(DemoScriptyTest, SceneButtonsReachTheManagerByName) {
    installNetwork();
    std::string buttons;
    for (const char* method :
         {"GameOver", "RewardedAdWatch", "RequestBanner", "RequestLargeBanner",
          "RequestInterstitial", "RequestRewardBasedVideo", "DestryBanner", "GetRewarded"}) {
        // The comma goes before every button but the first, since JSON allows none after the last.
        buttons += std::string(buttons.empty() ? "" : ",") + R"({"name": ")" + method +
                   R"(", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
             {"type": "Button", "fields": {"onClick": [{"target": {"ref": "ads",
              "component": "DemoScripty"}, "method": ")" +
                   method + R"("}]}}]})";
    }
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [
      {"id": "ads", "name": "Ads", "components": [{"type": "DemoScripty"}]},
      {"name": "HUD", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
       "children": [)" + buttons +
                              "]}]}")
                    .ok());
    // One step starts the manager and the next fills the interstitial, which the GameOver button
    // needs in order to show an overlay.
    step(2);
    // Calls the button directly and not through the pointer, so the buttons need no size or place
    // on the screen.
    world().find("HUD/RequestLargeBanner")->getComponent<engine::ui::Button>()->click();
    world().find("HUD/GameOver")->getComponent<engine::ui::Button>()->click();
    ASSERT_TRUE(DemoScripty::ins);
    EXPECT_TRUE(DemoScripty::ins->bannerLargeView);
    EXPECT_EQ(DemoScripty::ins->interstitialRequests, 1);
    // No step has run since the click, so the overlay must go up within GameOver() itself.
    EXPECT_EQ(overlayCount(), 1);
}

}  // namespace
