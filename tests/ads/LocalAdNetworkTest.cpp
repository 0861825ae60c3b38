// The desktop's ad network on its own: its real-time clock, its overlays and how they
// take the player's input, and the events its ads raise, watched by a recorder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::KeyCode;
using engine::Vec2;
using testing_support::AdsFixture;
using testing_support::quickAds;
using Events = std::vector<std::string>;

// Writes down every event of the ads it watches, by name.
class Recorder {
public:
    // The handlers capture this recorder by pointer, so it has to be alive whenever a watched ad
    // raises an event. The ad's static type picks the events: pass the concrete type, not an
    // ads::Ad&.
    template <class A>
    void watch(A& ad) {
        add(ad.onAdLoaded, "loaded");
        ad.onAdFailedToLoad.subscribe([this](ads::Ad&, const ads::AdFailedToLoadEventArgs& e) {
            events.push_back("failed: " + e.message);
        });
        add(ad.onAdOpening, "opening");
        add(ad.onAdClosed, "closed");
        add(ad.onAdLeftApplication, "left");
        // Decided at compile time: an interstitial or a banner drops this branch, so neither needs
        // onAdStarted or onAdRewarded to exist.
        if constexpr (std::is_base_of_v<ads::RewardBasedVideoAd, A>) {
            add(ad.onAdStarted, "started");
            ad.onAdRewarded.subscribe([this](ads::Ad&, const ads::Reward& r) {
                events.push_back("rewarded " + r.amountText() + " " + r.type);
            });
        }
    }
    // What came since the last take().
    Events take() { return std::exchange(events, {}); }

    // One list in order of arrival for all the ads watched, with nothing to say which ad an entry
    // came from. A test with several ads has to tell them apart by that order.
    Events events;

private:
    void add(ads::AdEvent<ads::AdEventArgs>& e, std::string name) {
        // The name is captured by value, since the parameter is gone once add() returns and the
        // handler runs much later.
        e.subscribe([this, name](ads::Ad&, const ads::AdEventArgs&) { events.push_back(name); });
    }
};

// Game code under the ads: what it reads of the input, frame by frame.
class GameInput : public engine::Component {
public:
    Events seen;
    // The order of the checks fixes the order within a frame: with W held, a click reads as "w
    // held", "click". The Down checks report only the frame of the press, while key() reports each
    // frame W stays down.
    void update() override {
        if (engine::Input::keyDown(KeyCode::Space)) seen.push_back("space");
        if (engine::Input::keyDown(KeyCode::Escape)) seen.push_back("escape");
        if (engine::Input::keyDown(KeyCode::Return)) seen.push_back("return");
        if (engine::Input::key(KeyCode::W)) seen.push_back("w held");
        if (engine::Input::mouseButtonDown(0)) seen.push_back("click");
    }
};

class LocalAdNetworkTest : public AdsFixture {
protected:
    // An interstitial, loaded and watched.
    std::shared_ptr<ads::InterstitialAd> loadedInterstitial() {
        // Needs a network installed first, and one whose loads finish within a single step; tests
        // that set a loadSeconds of 1 or more load by hand instead. The closing take() also throws
        // away whatever other watched ads have raised so far.
        auto ad = network().makeInterstitial("unit");
        rec.watch(*ad);
        ad->load({});
        step();
        EXPECT_TRUE(ad->isLoaded());
        rec.take();
        return ad;
    }
    std::shared_ptr<ads::RewardBasedVideoAd> loadedVideo() {
        // The network hands out the same video object each time, so a second call in one test
        // would subscribe the recorder to it again and double its entries.
        auto video = network().rewardBasedVideo();
        rec.watch(*video);
        video->load({}, "video unit");
        step();
        EXPECT_TRUE(video->isLoaded());
        rec.take();
        return video;
    }
    Vec2 centreOf(const std::string& path) {
        engine::SceneObject* o = world().find(path);
        // ADD_FAILURE marks the test as failed but does not leave it, so a missing path gives a
        // zero point instead of a null dereference. The cast below is unchecked: the path must
        // name a UI object with a RectTransform.
        if (!o) ADD_FAILURE() << "no " << path;
        return o ? static_cast<engine::ui::RectTransform&>(o->transform()).screenRect().center()
                 : Vec2{};
    }

    Recorder rec;
};

TEST_F(LocalAdNetworkTest, LoadsAndCountdownsRunOnRealTimeWhileTheGameClockStands) {
    ads::AdNetworkSettings s = quickAds();
    s.loadSeconds = 1.5f;
    installNetwork(s);
    // With game time at a standstill, anything that still moves on must be counting real time. The
    // load is due at 1.5 s, so it is absent at 1.4 and there at 1.6; the close countdown has 0.1 s
    // left after 2.9 and rounds up to "Close in 1".
    rt().time().timeScale = 0;
    auto ad = network().makeInterstitial("unit");
    rec.watch(*ad);
    ad->load({});
    run(1.4);
    EXPECT_EQ(rec.take(), Events{});
    run(0.2);
    EXPECT_EQ(rec.take(), Events{"loaded"});
    ad->show();
    run(2.9);
    EXPECT_EQ(closeLabel(), "Close in 1");
    run(0.2);
    EXPECT_EQ(closeLabel(), "Close");
}

TEST_F(LocalAdNetworkTest, TheCloseButtonIsGreyedWithACountdownThenWorks) {
    installNetwork();
    auto ad = loadedInterstitial();
    ad->show();
    EXPECT_EQ(closeLabel(), "Close in 3");
    EXPECT_FALSE(closeButton()->acceptsPointer());
    // A click on the greyed button must be lost, not kept for later: a second further on the only
    // event is still "opening".
    clickClose();
    run(1);
    EXPECT_EQ(closeLabel(), "Close in 2");
    EXPECT_EQ(rec.take(), Events{"opening"});

    run(2);
    EXPECT_EQ(closeLabel(), "Close");
    ASSERT_TRUE(closeButton()->acceptsPointer());
    clickClose();
    EXPECT_EQ(rec.take(), Events{"closed"});
    EXPECT_EQ(overlayCount(), 0);
    // An interstitial shows once.
    EXPECT_FALSE(ad->isLoaded());
    // Neither call revives an interstitial that has been shown: load() raises no event and show()
    // puts nothing up, so another showing takes a new object from makeInterstitial().
    ad->show();
    ad->load({});
    step();
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_EQ(rec.take(), Events{});
}

TEST_F(LocalAdNetworkTest, AFullScreenAdTakesThePointerAndTheKeysFromTheGame) {
    installNetwork();
    // A game button right where the ad's card will be.
    engine::SceneObject& hud =
        world().createObject("HUD", nullptr, &engine::componentType<engine::ui::RectTransform>());
    hud.addComponent<engine::ui::Canvas>();
    engine::SceneObject& fire = world().createObject(
        "Fire", &hud.transform(), &engine::componentType<engine::ui::RectTransform>());
    fire.addComponent<engine::ui::Image>();
    int fired = 0;
    fire.addComponent<engine::ui::Button>().onClick.addListener([&] { ++fired; });
    GameInput& game = world().createObject("Game").addComponent<GameInput>();

    auto ad = loadedInterstitial();
    ad->show();
    // W goes down while the ad is up and is never released in this test. It therefore shows when
    // the game gets its input back: "w held" turns up only in frames the ad does not cover.
    input().keyDown(KeyCode::W);
    clickAt(centreOf("HUD/Fire"));
    tapKey(KeyCode::Space);
    tapKey(KeyCode::Escape);  // the close button does not work yet
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(game.seen, Events{});
    EXPECT_EQ(overlayCount(), 1);

    run(3);
    tapKey(KeyCode::Return);
    EXPECT_EQ(overlayCount(), 0);
    // The key that closed the ad was the ad's; from the next frame on the game has it all.
    EXPECT_EQ(game.seen, Events{"w held"});
    tapKey(KeyCode::Space);
    clickAt(centreOf("HUD/Fire"));
    EXPECT_EQ(fired, 1);
    // A tap or a click spans two frames, press and release. After the first "w held", left from
    // the Return tap, Space gives "space", "w held" and then "w held"; the click gives "w held",
    // "click" and then "w held".
    EXPECT_EQ(game.seen,
              (Events{"w held", "space", "w held", "w held", "w held", "click", "w held"}));
}

// A built-in player as the game's are made: a service after the network that finds the
// button labelled "Close" and clicks it through the event system, one frame down, one up.
class ClosingPlayer : public engine::RuntimeService {
public:
    int clicks = 0;
    void beforeUpdate(engine::Runtime& rt) override {
        engine::InputFeed feed = rt.inputFeed();
        // The release is handled before the overlay is looked for, so a press is followed by its
        // release in the next frame even if the overlay has gone by then.
        if (down_) {
            feed.pointerUp(0, engine::InputSource::Autoplay);
            down_ = false;
            passToUi(rt);
            return;
        }
        engine::SceneObject* overlay = rt.world().find("Ad Overlay");
        if (!overlay) return;
        for (engine::ui::Button* b : overlay->getComponentsInChildren<engine::ui::Button>()) {
            const engine::ui::Text* t = b->getComponentInChildren<engine::ui::Text>();
            // Only the exact text counts. "Close in 1" does not match, so the player holds back
            // through the whole countdown without knowing about it.
            if (!t || t->text != "Close") continue;
            feed.pointerPosition(
                static_cast<engine::ui::RectTransform&>(b->transform()).screenRect().center());
            feed.pointerDown(0, engine::InputSource::Autoplay);
            down_ = true;
            ++clicks;
            passToUi(rt);
        }
    }

private:
    // The event system has had this frame's pointer already; it takes the new press again.
    static void passToUi(engine::Runtime& rt) {
        if (auto* events = rt.service<engine::ui::EventSystem>()) events->beforeUpdate(rt);
    }
    bool down_ = false;
};

TEST_F(LocalAdNetworkTest, ABuiltInPlayerClosesTheAdByItsButtonsLabel) {
    installNetwork();
    ClosingPlayer& player = rt().addService(std::make_unique<ClosingPlayer>());
    auto ad = loadedInterstitial();
    ad->show();
    // At 2.9 s the label still counts down and nothing is clicked. The next 0.2 s hold the end of
    // the countdown at 3 s plus the press and release frames, and the count of one shows that the
    // player stops once the overlay is gone.
    run(2.9);
    EXPECT_EQ(player.clicks, 0);
    run(0.2);
    EXPECT_EQ(player.clicks, 1);
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_EQ(rec.take(), (Events{"opening", "closed"}));
}

struct CloseKeyCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores only, as GoogleTest demands.
    const char* name;
    KeyCode key;
};

class CloseKeyTest : public LocalAdNetworkTest, public testing::WithParamInterface<CloseKeyCase> {};

TEST_P(CloseKeyTest, TheKeyClosesTheTopAdOnceItsCloseButtonWorks) {
    installNetwork();
    auto video = loadedVideo();
    auto ad = loadedInterstitial();
    video->show();
    run(1);
    ad->show();  // on top of the video, with its own countdown
    // The video is now 3.5 s old and past its countdown, the interstitial only 2.5 s. The key
    // still closes neither, because the ad on top takes it and does not pass it down to the video.
    run(2.5);
    tapKey(GetParam().key);
    EXPECT_EQ(overlayCount(), 2);
    run(1);
    tapKey(GetParam().key);
    EXPECT_EQ(overlayCount(), 1);
    // Works at once, with no further wait: the video's countdown went on while it was covered,
    // which is also why its reward comes before both "closed" entries.
    tapKey(GetParam().key);
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_EQ(rec.take(),
              (Events{"opening", "started", "opening", "rewarded 10 coins", "closed", "closed"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, CloseKeyTest,
                         testing::Values(CloseKeyCase{"Escape", KeyCode::Escape},
                                         CloseKeyCase{"Return", KeyCode::Return},
                                         CloseKeyCase{"KeypadEnter", KeyCode::KeypadEnter}),
                         [](const testing::TestParamInfo<CloseKeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LocalAdNetworkTest, AnOverlayTakenDownByASceneLoadCountsAsClosedOnce) {
    installNetwork();
    auto banner = network().makeBanner("unit", ads::AdSize::banner(), ads::AdPosition::Top);
    rec.watch(*banner);
    // No step of its own: the one inside loadedVideo() finishes this load too, and the take()
    // there drops its "loaded".
    banner->load({});
    auto video = loadedVideo();
    auto ad = loadedInterstitial();
    video->show();
    ad->show();
    step();
    rec.take();
    ASSERT_NE(world().find("Ad Banner"), nullptr);

    ASSERT_TRUE(loadSceneText(R"({"name": "next", "objects": [{"name": "Ground"}]})").ok());
    step(3);
    // One "closed" each for the banner, the video and the interstitial, and three steps leave room
    // for a repeat to show. There is no reward, as the video was taken down long before its 3 s
    // were over.
    EXPECT_EQ(rec.take(), (Events{"closed", "closed", "closed"}));
    EXPECT_FALSE(network().fullScreenOpen());
    // The video can be loaded and shown again in the new scene.
    video->load({}, "video unit");
    step();
    video->show();
    EXPECT_EQ(overlayCount(), 1);
}

TEST_F(LocalAdNetworkTest, TheRewardedVideoRewardsAtTheCloseTimeAndMustBeLoadedAgain) {
    installNetwork();
    auto video = loadedVideo();
    video->show();
    // Showing uses up the load at once, not when the video closes.
    EXPECT_FALSE(video->isLoaded());
    run(2.9);
    EXPECT_EQ(rec.take(), (Events{"opening", "started"}));
    // The reward falls due when the countdown ends at 3 s, before anyone has clicked; closing
    // afterwards adds only "closed".
    run(0.2);
    EXPECT_EQ(rec.take(), Events{"rewarded 10 coins"});
    clickClose();
    EXPECT_EQ(rec.take(), Events{"closed"});
    video->show();
    EXPECT_EQ(overlayCount(), 0);
    video->load({}, "video unit");
    step();
    video->show();
    EXPECT_EQ(overlayCount(), 1);
}

TEST_F(LocalAdNetworkTest, ALoadOfTheVideoWhileOneIsUnderWayOrWaitingChangesNothing) {
    ads::AdNetworkSettings s = quickAds();
    s.loadSeconds = 1;
    installNetwork(s);
    auto video = network().rewardBasedVideo();
    EXPECT_EQ(network().rewardBasedVideo(), video);
    rec.watch(*video);
    video->load({}, "first");
    run(0.5);
    // Half a second into the first load. Had this call restarted it, "loaded" would be due at 1.5
    // s and missing at 1.1 s, where it is checked.
    video->load({}, "second");
    run(0.6);
    EXPECT_EQ(rec.take(), Events{"loaded"});
    // The first video is loaded but not shown, so this call is ignored as well: more than a full
    // load time passes without an event, and the unit stays "first".
    video->load({}, "third");
    run(1.1);
    EXPECT_EQ(rec.take(), Events{});
    EXPECT_EQ(video->unitId(), "first");
}

struct BannerCase {
    const char* name;
    ads::AdSize size;
    ads::AdPosition position;
    engine::Rect want;  // screen pixels on the 1280x720 screen, origin bottom-left
};

class BannerPlaceTest : public AdsFixture, public testing::WithParamInterface<BannerCase> {};

TEST_P(BannerPlaceTest, ALoadedBannerShowsAtItsPlaceUntilDestroyed) {
    installNetwork();
    auto banner = network().makeBanner("unit", GetParam().size, GetParam().position);
    banner->load({});
    // The load is not finished inside the call. The banner comes up by itself in the step that
    // completes it, with no show() as the full-screen ads need.
    EXPECT_EQ(world().find("Ad Banner"), nullptr);
    step();
    engine::SceneObject* plate = world().find("Ad Banner/Plate");
    ASSERT_NE(plate, nullptr);
    const engine::Rect r = static_cast<engine::ui::RectTransform&>(plate->transform()).screenRect();
    const engine::Rect& want = GetParam().want;
    EXPECT_NEAR(r.x, want.x, 1e-3);
    EXPECT_NEAR(r.y, want.y, 1e-3);
    EXPECT_NEAR(r.width, want.width, 1e-3);
    EXPECT_NEAR(r.height, want.height, 1e-3);
    banner->destroy();
    step();
    EXPECT_EQ(world().find("Ad Banner"), nullptr);
}

// Top centres the banner: x is (1280 - 320) / 2 = 480 and y is 720 - 50 = 670, as y counts from
// the bottom. Bottom right gives x = 1280 - 300 = 980 and y = 0.
INSTANTIATE_TEST_SUITE_P(Places, BannerPlaceTest,
                         testing::Values(BannerCase{"StandardAtTheTop",
                                                    ads::AdSize::banner(),
                                                    ads::AdPosition::Top,
                                                    {480, 670, 320, 50}},
                                         BannerCase{"MediumRectangleBottomRight",
                                                    ads::AdSize::mediumRectangle(),
                                                    ads::AdPosition::BottomRight,
                                                    {980, 0, 300, 250}}),
                         [](const testing::TestParamInfo<BannerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LocalAdNetworkTest, ClicksOnAnAdOpenItsPage) {
    ads::AdNetworkSettings s = quickAds();
    s.clickUrl = "https://example.org/wildshot";
    installNetwork(s);
    auto banner = network().makeBanner("unit", ads::AdSize::banner(), ads::AdPosition::Top);
    rec.watch(*banner);
    banner->load({});
    step();
    rec.take();
    // For a banner the click itself opens something, so "opening" and "left" come together and
    // "closed" follows a step later. The interstitial below is already open, so its click adds
    // only "left" and leaves the overlay up.
    clickAt(centreOf("Ad Banner/Plate"));
    EXPECT_EQ(rec.take(), (Events{"opening", "left"}));
    step();
    EXPECT_EQ(rec.take(), Events{"closed"});
    // Still up: a banner only goes when it is destroyed.
    EXPECT_NE(world().find("Ad Banner"), nullptr);

    auto ad = loadedInterstitial();
    ad->show();
    step();
    rec.take();
    clickAt(centreOf("Ad Overlay/Card"));
    EXPECT_EQ(rec.take(), Events{"left"});
    EXPECT_EQ(overlayCount(), 1);
    EXPECT_EQ(rt().platform().openedUrls(),
              (Events{"https://example.org/wildshot", "https://example.org/wildshot"}));
}

TEST_F(LocalAdNetworkTest, ShowingOrDestroyingWhatIsNotLoadedDoesNothing) {
    ads::AdNetworkSettings s = quickAds();
    s.loadSeconds = 1;
    installNetwork(s);
    auto ad = network().makeInterstitial("unit");
    auto video = network().rewardBasedVideo();
    auto banner = network().makeBanner("unit", ads::AdSize::banner(), ads::AdPosition::Top);
    auto never = network().makeBanner("unit", ads::AdSize::banner(), ads::AdPosition::Top);
    rec.watch(*ad);
    rec.watch(*video);
    rec.watch(*banner);
    rec.watch(*never);
    ad->show();
    video->show();
    never->destroy();
    ad->load({});
    // Showing during the load is not remembered: the interstitial finishes loading at 1 s, which
    // is the single "loaded" at the end, yet no overlay appears.
    ad->show();
    banner->load({});
    // Taken away while loading: it does not come up later.
    banner->destroy();
    run(1.5);
    EXPECT_EQ(overlayCount(), 0);
    EXPECT_EQ(world().find("Ad Banner"), nullptr);
    EXPECT_EQ(rec.take(), Events{"loaded"});
}

TEST_F(LocalAdNetworkTest, TheFillOfLoadsFollowsTheSeed) {
    // Outcomes of a row of loads on a network of its own with that seed, half filling.
    auto fills = [this](std::uint32_t seed) {
        ads::AdNetworkSettings s = quickAds();
        s.fillRate = 0.5;
        s.seed = seed;
        // This network is not installed as a service, so step() only moves the clock on and the
        // beforeUpdate() call after it makes the network deliver its loads.
        ads::LocalAdNetwork net(rt(), s);
        std::string out;
        std::vector<std::shared_ptr<ads::InterstitialAd>> row;
        // Enough loads for the comparisons to mean something: two unrelated rows of 24 even draws
        // agree with a chance of 1 in 2^24. The seeds are fixed, so the outcome is the same on
        // each run.
        for (int i = 0; i < 24; ++i) {
            row.push_back(net.makeInterstitial("unit"));
            row.back()->load({});
        }
        step();
        net.beforeUpdate(rt());
        for (const auto& ad : row) out += ad->isLoaded() ? 'y' : 'n';
        return out;
    };
    const std::string a = fills(7);
    EXPECT_EQ(fills(7), a);
    EXPECT_NE(fills(8), a);
    EXPECT_NE(a.find('y'), std::string::npos);
    EXPECT_NE(a.find('n'), std::string::npos);
}

TEST_F(LocalAdNetworkTest, InitialisingAnswersInTheNextPassNotInTheCall) {
    installNetwork();
    int answers = 0;
    network().initialize("wildshot-desktop-app");
    network().initialize([&](const ads::InitializationStatus& status) {
        EXPECT_TRUE(status.ready);
        ++answers;
    });
    EXPECT_EQ(answers, 0);
    // The second step would show an answer given twice.
    step(2);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(network().appId(), "wildshot-desktop-app");
}

TEST_F(LocalAdNetworkTest, AdsOutlivingTheirNetworkDoNothing) {
    auto net = std::make_unique<ads::LocalAdNetwork>(rt(), quickAds());
    auto ad = net->makeInterstitial("unit");
    auto video = net->rewardBasedVideo();
    auto banner = net->makeBanner("unit", ads::AdSize::banner(), ads::AdPosition::Top);
    ad->load({});
    // One load is still under way here. The ads are held by the test and live on, so each call
    // below has to cope with a network that is gone: nothing loads, shows or crashes.
    net.reset();
    ad->load({});
    ad->show();
    video->load({}, "unit");
    video->show();
    banner->load({});
    banner->destroy();
    step();
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(video->isLoaded());
    EXPECT_EQ(overlayCount(), 0);
}

}  // namespace
