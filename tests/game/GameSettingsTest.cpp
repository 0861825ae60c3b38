// The game's own sections of the settings file: the shipped one is good, and a bad link
// is one line naming the file and the JSON path, at start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/io/Assets.h"
#include "game/GameSettings.h"

namespace {

// Only the name that errors report; read() parses text and opens no file. The expected messages
// below begin with it.
const std::string kFile = "assets/config.json";

// Works in two stages, as at start: the general parser, told which sections belong to the game,
// then the game's own reader. A failure in the first stage returns before out is handed to anyone.
engine::DataResult read(const std::string& settings, GameSettings& out) {
    engine::GameConfig config;
    if (engine::DataResult e =
            engine::GameConfig::parse(settings, kFile, config, kGameConfigSections);
        !e.ok())
        return e;
    return readGameSettings(config, out);
}

TEST(GameSettingsTest, TheShippedSettingsAreGood) {
    engine::GameConfig config;
    const engine::DataResult loaded = engine::GameConfig::load(
        engine::Assets::findRoot() / "config.json", kFile, config, kGameConfigSections);
    ASSERT_TRUE(loaded.ok()) << loaded.text();
    GameSettings s;
    const engine::DataResult e = readGameSettings(config, s);
    ASSERT_TRUE(e.ok()) << e.text();
    EXPECT_EQ(s.ads.network.rewardType, "coins");
    EXPECT_EQ(s.links.storePage.rfind("https://", 0), 0u);
    EXPECT_EQ(s.links.shareLink.rfind("https://", 0), 0u);
}

TEST(GameSettingsTest, LinksAreReadAndBadOnesNamed) {
    GameSettings s;
    ASSERT_TRUE(read(R"({"links": {"storePage": "https://example.org/rate"}})", s).ok());
    EXPECT_EQ(s.links.storePage, "https://example.org/rate");
    EXPECT_EQ(s.links.shareLink, GameLinks{}.shareLink) << "left out keeps its default";

    struct Case {
        const char* settings;
        const char* error;
    };
    const std::vector<Case> cases = {
        // Only web pages: the address goes to the desktop's opener.
        {R"({"links": {"storePage": "file:///etc/passwd"}})",
         "assets/config.json: /links/storePage: expected an http:// or https:// address"},
        {R"({"links": {"shareLink": 7}})",
         "assets/config.json: /links/shareLink: expected an http:// or https:// address"},
        {R"({"links": {"storepage": "https://x.org"}})",
         "assets/config.json: /links/storepage: unknown setting 'storepage' (known: storePage, "
         "shareLink)"},
        {R"({"links": ["https://x.org"]})",
         "assets/config.json: /links: expected an object of addresses"},
    };
    for (const Case& c : cases) {
        GameSettings before;
        // A value that is neither the default nor in any case, so a read that fails after writing
        // part of its result would be caught.
        before.links.storePage = "https://kept.example/";
        const engine::DataResult e = read(c.settings, before);
        ASSERT_FALSE(e.ok()) << c.settings;
        // The whole message is compared, including the order in which the known settings are
        // listed.
        EXPECT_EQ(e.text(), c.error);
        EXPECT_EQ(before.links.storePage, "https://kept.example/") << "nothing changed";
    }
}

class GameServicesTest : public testing_support::SimFixture {};

TEST_F(GameServicesTest, TheRuntimeTakesItsLinksFromTheSettings) {
    GameSettings s;
    ASSERT_TRUE(read(R"({"links": {"storePage": "https://example.org/rate"}})", s).ok());
    // The links are handed to the runtime here, and GameLinks::current() must then give them back
    // without being passed the settings.
    installGameServices(rt(), s);
    EXPECT_EQ(GameLinks::current().storePage, "https://example.org/rate");
}

}  // namespace
