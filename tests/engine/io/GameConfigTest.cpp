// The settings file: the engine's own keys, and the sections game modules own, which
// the engine passes on unread with where they came from.

#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "common/SimFixture.h"
#include "engine/Engine.h"
#include "engine/io/GameConfig.h"

namespace {

using engine::GameConfig;

// Top-level keys that parse accepts besides the engine's own. Tests that pass no list get the
// engine's keys alone.
constexpr std::array<std::string_view, 2> kModules{"ads", "links"};

TEST(GameConfigTest, ModuleSectionsArePassedOnAsTextWithTheirFileAndPath) {
    GameConfig c;
    const engine::DataResult e = GameConfig::parse(
        R"({"screen": [800, 600], "ads": {"appId": "x", "network": {"seed": 7}}, "links": []})",
        "assets/config.json", c, kModules);
    ASSERT_TRUE(e.ok()) << e.text();
    EXPECT_EQ(c.screenSize, engine::Vec2(800, 600));
    const engine::ConfigSection* ads = c.moduleSection("ads");
    // A missing section is a null pointer, so the test has to stop here before the lines below
    // read through it.
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->file, "assets/config.json");
    EXPECT_EQ(ads->jsonPath, "/ads");
    // Both sides are parsed before they are compared, so spacing and the order of keys in the
    // stored text don't matter.
    EXPECT_EQ(nlohmann::json::parse(ads->json),
              nlohmann::json::parse(R"({"appId": "x", "network": {"seed": 7}})"));
    // Whatever shape a module's section has is the module's to judge.
    ASSERT_NE(c.moduleSection("links"), nullptr);
    EXPECT_EQ(c.moduleSection("links")->json, "[]");
}

// The section's name is known but the file doesn't have it. The answer is null, not an empty
// section, so a module can tell "left out" from "empty".
TEST(GameConfigTest, ASectionTheFileLeavesOutIsNotThere) {
    GameConfig c;
    ASSERT_TRUE(GameConfig::parse(R"({"input": "input.json"})", "config.json", c, kModules).ok());
    EXPECT_EQ(c.moduleSection("ads"), nullptr);
}

TEST(GameConfigTest, AKeyNoModuleOwnsIsAnErrorThatListsTheKnownOnes) {
    struct Case {
        const char* what;
        // A span only points at the names. kModules lives as long as the program, so the rows may
        // refer to it, and {} gives an empty list.
        std::span<const std::string_view> modules;
        std::string want;
    };
    // The known keys are listed with the engine's first and then the modules' in the order they
    // were passed. The same settings therefore give two different texts, and a new engine setting
    // changes both.
    const Case cases[] = {
        {"with the game's modules", kModules,
         "config.json: /adz: unknown setting 'adz' (known: buildList, input, screen, "
         "fixedDeltaTime, frameRateCap, touchControls, ads, links)"},
        {"with no modules, as the engine alone reads it",
         {},
         "config.json: /adz: unknown setting 'adz' (known: buildList, input, screen, "
         "fixedDeltaTime, frameRateCap, touchControls)"},
    };
    for (const Case& k : cases) {
        GameConfig c;
        const engine::DataResult e =
            GameConfig::parse(R"({"adz": {}})", "config.json", c, k.modules);
        ASSERT_FALSE(e.ok()) << k.what;
        EXPECT_EQ(e.text(), k.want) << k.what;
    }
}

// 4294967297 is 2^32 + 1, so cutting it to 32 bits leaves 1, which would look like a usable width.
// The range has to be checked on the number as parsed, before it is narrowed.
TEST(GameConfigTest, AScreenSizeIsComparedAsWrittenNotAsAnInt) {
    GameConfig c;
    const engine::DataResult e =
        GameConfig::parse(R"({"screen": [4294967297, 600]})", "config.json", c);
    ASSERT_FALSE(e.ok()) << "4294967297 is no width, though an int would take it for 1";
    EXPECT_EQ(e.text(), "config.json: /screen: expected [width, height] in pixels");
}

// A file the settings name that cannot be used is the settings file's fault, at its key;
// a default that is missing is the missing file's own.
TEST(GameConfigTest, AFileTheSettingsNameWrongBlamesTheSettingsFile) {
    struct Case {
        const char* settings;
        const char* text;
    };
    const Case cases[] = {
        {R"({"input": "nope.json"})", "assets/config.json: /input: 'nope.json': file not found"},
        {R"({"input": "../../outside.json"})",
         "assets/config.json: /input: '../../outside.json' leads out of assets/"},
        {R"({"buildList": "scenes/none.json"})",
         "assets/config.json: /buildList: 'scenes/none.json': file not found"},
        {R"({"buildList": "scenes"})",
         "assets/config.json: /buildList: 'scenes': not a regular file"},
        // This assets folder has no input.json of its own.
        {"{}", "assets/input.json: file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        GameConfig config;
        // Parsing succeeds in every row, even for files that don't exist: it does not look for
        // them. The error comes from attachAssets below, which still names the settings file and
        // the key for a file the settings chose.
        ASSERT_TRUE(GameConfig::parse(c.settings, "assets/config.json", config).ok());
        // A new runtime for each row keeps a failed attach from affecting the next one.
        engine::Runtime runtime(testing_support::quietRuntime());
        const engine::DataResult e = engine::attachAssets(runtime, WILDSHOT_TEST_ASSETS, config);
        ASSERT_FALSE(e.ok());
        EXPECT_EQ(e.text(), c.text);
    }
}

// The rows sit on both sides of each limit: 10 and 1000 are taken, 9 and 1001 are not. 0 is
// allowed apart from that range. A fraction, a string and a boolean are refused with the same text
// as a number out of range, not rounded or converted.
TEST(GameConfigTest, TheFrameRateCapIsWholeFramesASecondOrNone) {
    struct Case {
        const char* json;
        // No accepted cap is negative, so -1 is free to mark a refusal.
        int want;  // -1: refused
    };
    const Case cases[] = {
        {"{}", 60},  // left out: the rate the levels were made for
        {R"({"frameRateCap": 0})", 0},
        {R"({"frameRateCap": 10})", 10},
        {R"({"frameRateCap": 144})", 144},
        {R"({"frameRateCap": 1000})", 1000},
        {R"({"frameRateCap": 9})", -1},
        {R"({"frameRateCap": 1001})", -1},
        {R"({"frameRateCap": -60})", -1},
        {R"({"frameRateCap": 59.5})", -1},
        {R"({"frameRateCap": "60"})", -1},
        {R"({"frameRateCap": true})", -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        // A fresh config in each row lets the "{}" row see the default and not a value left by
        // another row.
        GameConfig c;
        const engine::DataResult e = GameConfig::parse(k.json, "config.json", c);
        if (k.want < 0) {
            ASSERT_FALSE(e.ok());
            EXPECT_EQ(e.text(),
                      "config.json: /frameRateCap: expected whole frames a second from 10 to "
                      "1000, or 0 for no cap");
        } else {
            ASSERT_TRUE(e.ok()) << e.text();
            EXPECT_EQ(c.frameRateCap, k.want);
        }
    }
}

// The word has to match exactly, so "Always" with a capital is refused. An empty string, a boolean
// and a number get the same error, which lists the three words.
TEST(GameConfigTest, TheTouchControlsModeIsOneOfThreeWords) {
    using engine::TouchControlsMode;
    struct Case {
        const char* json;
        std::optional<TouchControlsMode> want;  // none: refused
    };
    const Case cases[] = {
        {"{}", TouchControlsMode::Auto},  // left out: up after the first touch
        {R"({"touchControls": "auto"})", TouchControlsMode::Auto},
        {R"({"touchControls": "always"})", TouchControlsMode::Always},
        {R"({"touchControls": "never"})", TouchControlsMode::Never},
        {R"({"touchControls": "Always"})", std::nullopt},  // the words as written
        {R"({"touchControls": ""})", std::nullopt},
        {R"({"touchControls": true})", std::nullopt},
        {R"({"touchControls": 1})", std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        GameConfig c;
        const engine::DataResult e = GameConfig::parse(k.json, "config.json", c);
        // This asks whether the row holds a mode at all, not which one, so Auto goes to the
        // accepting branch whatever its numeric value is.
        if (!k.want) {
            ASSERT_FALSE(e.ok());
            EXPECT_EQ(e.text(),
                      R"(config.json: /touchControls: expected "auto", "always" or "never")");
        } else {
            ASSERT_TRUE(e.ok()) << e.text();
            EXPECT_EQ(c.touchControls, *k.want);
        }
    }
}

}  // namespace
