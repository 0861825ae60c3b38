// The "ads" section of the settings file: what it may hold, and the one line a player
// gets for a bad value, naming the file and the JSON path.

#include <gtest/gtest.h>

#include <string>

#include <array>
#include <string_view>
#include "ads/AdConfig.h"
#include "ads/AdDeployment.h"
#include "ads/AdsModule.h"
#include "ads/LocalAdNetwork.h"
#include "common/SimFixture.h"
#include "engine/io/Assets.h"

namespace {

// The tests pass the settings as text; this path only serves as the name that error messages begin
// with.
const std::string kFile = "assets/config.json";
// The settings file as the ads see it: only their own section besides the engine's.
constexpr std::array<std::string_view, 1> kSections{"ads"};

// Runs both stages a settings file goes through: the general parse of the JSON text, then the
// reading of the ads section into out. A failure in the first stage returns before out is touched,
// and the caller sees either stage's error the same way.
engine::DataResult parse(const std::string& settings, ads::AdConfig& out) {
    engine::GameConfig config;
    if (engine::DataResult e = engine::GameConfig::parse(settings, kFile, config, kSections);
        !e.ok())
        return e;
    return ads::parseAdConfig(config, out);
}

// The bannerUnit key is left out on purpose, to be compared with a fresh AdUnitIds. A loadSeconds
// of 0 and an empty failureMessage are given values, so they must be kept and not taken for
// missing ones.
TEST(AdConfigTest, EveryKeyIsReadAndTheRestKeepTheirDefaults) {
    ads::AdConfig c;
    const engine::DataResult e = parse(R"({"ads": {"appId": "app-1", "rewardedUnit": "video-1",
        "network": {"loadSeconds": 0, "fillRate": 0.25, "failureMessage": "",
          "closeAfterSeconds": 5, "seed": 4294967295, "rewardType": "gems",
          "rewardAmount": 2.5, "clickUrl": "http://localhost/"}}})",
                                       c);
    ASSERT_TRUE(e.ok()) << e.text();
    EXPECT_EQ(c.ids.appId, "app-1");
    EXPECT_EQ(c.ids.bannerUnit, ads::AdUnitIds{}.bannerUnit);
    EXPECT_EQ(c.ids.rewardedUnit, "video-1");
    EXPECT_EQ(c.network.loadSeconds, 0);
    // 0.25 and 2.5 have exact binary forms, so comparing them with plain equality holds.
    EXPECT_EQ(c.network.fillRate, 0.25);
    EXPECT_EQ(c.network.failureMessage, "");
    EXPECT_EQ(c.network.closeAfterSeconds, 5);
    // The largest seed accepted, 2^32 - 1; the bad cases below include the number one above it.
    EXPECT_EQ(c.network.seed, 4294967295u);
    EXPECT_EQ(c.network.rewardType, "gems");
    EXPECT_EQ(c.network.rewardAmount, 2.5);
    EXPECT_EQ(c.network.clickUrl, "http://localhost/");
}

// Each case is wrapped into a whole settings text and the complete message is compared. The
// section "off" must give "assets/config.json: /ads: expected an object, found a string".
TEST(AdConfigTest, BadValuesNameTheFileAndThePath) {
    struct Case {
        const char* ads;  // the "ads" section
        std::string want;
    };
    // Several values sit just past a limit: 61 seconds against 60, a seed of 4294967296 against
    // 4294967295. The two unknown-setting messages list the known names in order, so adding a
    // setting to the section means updating them here.
    const Case cases[] = {
        {R"("off")", "/ads: expected an object, found a string"},
        {R"({"appId": ""})", "/ads/appId: expected a text that is not empty"},
        {R"({"bannerUnit": 7})", "/ads/bannerUnit: expected a text that is not empty"},
        {R"({"bannerUnits": "x"})",
         "/ads/bannerUnits: unknown setting 'bannerUnits' (known: appId, bannerUnit, "
         "interstitialUnit, rewardedUnit, network)"},
        {R"({"network": []})", "/ads/network: expected an object, found a list"},
        {R"({"network": {"fillRate": 1.5}})",
         "/ads/network/fillRate: expected a number from 0 to 1"},
        {R"({"network": {"fillRate": "all"}})",
         "/ads/network/fillRate: expected a number from 0 to 1"},
        {R"({"network": {"loadSeconds": -1}})",
         "/ads/network/loadSeconds: expected seconds from 0 to 60"},
        {R"({"network": {"closeAfterSeconds": 61}})",
         "/ads/network/closeAfterSeconds: expected seconds from 0 to 60"},
        {R"({"network": {"seed": -1}})",
         "/ads/network/seed: expected a whole number from 0 to 4294967295"},
        {R"({"network": {"seed": 4294967296}})",
         "/ads/network/seed: expected a whole number from 0 to 4294967295"},
        {R"({"network": {"seed": 1.5}})",
         "/ads/network/seed: expected a whole number from 0 to 4294967295"},
        {R"({"network": {"rewardType": ""}})",
         "/ads/network/rewardType: expected a text that is not empty"},
        {R"({"network": {"rewardAmount": -10}})",
         "/ads/network/rewardAmount: expected a number from 0 to 1000000000"},
        {R"({"network": {"failureMessage": null}})",
         "/ads/network/failureMessage: expected a text"},
        {R"({"network": {"clickUrl": "file:///etc/passwd"}})",
         "/ads/network/clickUrl: expected an http:// or https:// address"},
        {R"({"network": {"clickUrl": "https://"}})",
         "/ads/network/clickUrl: expected an http:// or https:// address"},
        {R"({"network": {"speed": 1}})",
         "/ads/network/speed: unknown setting 'speed' (known: loadSeconds, fillRate, "
         "failureMessage, closeAfterSeconds, seed, rewardType, rewardAmount, clickUrl)"},
    };
    for (const Case& k : cases) {
        ads::AdConfig c;
        // Set before the parse, so a parser that filled in defaults or earlier keys before finding
        // the bad value would be caught overwriting it.
        c.ids.appId = "untouched";
        const engine::DataResult e = parse(std::string(R"({"ads": )") + k.ads + "}", c);
        // Ends the whole test at the first case that is wrongly accepted; the streamed section
        // tells which one it was.
        ASSERT_FALSE(e.ok()) << k.ads;
        EXPECT_EQ(e.text(), kFile + ": " + k.want) << k.ads;
        // A bad section changes nothing of what the caller had.
        EXPECT_EQ(c.ids.appId, "untouched") << k.ads;
    }
}

// Gives each test its own runtime, which installAdNetwork() needs to put its services in.
class InstallAdNetworkTest : public testing_support::SimFixture {};

TEST_F(InstallAdNetworkTest, TheRuntimeGetsTheNetworkAndTheIdsOfItsSettings) {
    engine::GameConfig config;
    ASSERT_TRUE(engine::GameConfig::parse(R"({"ads": {"appId": "app-9", "network": {"seed": 9}}})",
                                          kFile, config, kSections)
                    .ok());
    ASSERT_TRUE(ads::installAdNetwork(rt(), config).ok());
    // settings() belongs to the local network, hence the cast. It yields null both when no network
    // is installed and when another kind is, so the assertion below covers the two.
    auto* net = dynamic_cast<ads::LocalAdNetwork*>(ads::AdNetwork::current());
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->settings().seed, 9u);
    EXPECT_EQ(ads::AdDeployment::currentIds().appId, "app-9");
}

TEST_F(InstallAdNetworkTest, ABadSectionInstallsNothing) {
    engine::GameConfig config;
    // This parse succeeds although fillRate is out of range: the general stage does not check what
    // the ads section holds, so the error has to come from installAdNetwork().
    ASSERT_TRUE(engine::GameConfig::parse(R"({"ads": {"network": {"fillRate": 2}}})", kFile, config,
                                          kSections)
                    .ok());
    const engine::DataResult e = ads::installAdNetwork(rt(), config);
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.text(), "assets/config.json: /ads/network/fillRate: expected a number from 0 to 1");
    // The runtime starts without a network, so null here shows that the settings were checked
    // before anything was added.
    EXPECT_EQ(ads::AdNetwork::current(), nullptr);
}

}  // namespace
