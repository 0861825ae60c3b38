/*
 * Checks how Platform treats web addresses, shared text and quit requests, and how log lines reach
 * their sinks. The fixture installs its own Logger as the current one, so that lines written
 * through the static Log calls land in a capture the tests can read back. Platform keeps lists of
 * what it opened and shared, and the tests compare those with what they asked for.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

class PlatformTest : public ::testing::Test {
protected:
    PlatformTest() : log_(false), capture_(log_) { Logger::setCurrent(&log_); }
    // Clears the current logger before log_ is destroyed, so no static call can reach a dead
    // object.
    ~PlatformTest() override { Logger::setCurrent(nullptr); }
    // Must be declared before capture_, which is constructed from it and has to be destroyed
    // first.
    Logger log_;
    LogCapture capture_;
};

// Only web pages are opened; anything an opener could read as a file, an option
// or a script is refused before any program starts.
TEST_F(PlatformTest, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched in lower case only, a scheme without a host is refused, and a line
    // break spoils an otherwise good address.
    const Case cases[] = {
        {"https://example.org/game", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"", false},
        {"https://example.org/\nrm -rf /", false},
        {"HTTPS://EXAMPLE.ORG", false},
    };
    Platform p(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(p.openUrl(c.url), c.opened);
    }
    EXPECT_EQ(p.openedUrls(),
              (std::vector<std::string>{"https://example.org/game", "http://example.org"}));
    EXPECT_TRUE(capture_.contains(
        "wildshot: not opening 'file:///etc/passwd': only http and https addresses are opened"));
}

TEST_F(PlatformTest, ShareGoesToTheClipboardAndTheLog) {
    Platform p(false);
    std::string clipboard;
    p.setClipboardWriter([&](const std::string& text) { clipboard = text; });
    ShareIntent intent;
    // Only the text is set, so the plain text type in the log line and the SEND action checked
    // below are defaults.
    intent.extras["android.intent.extra.TEXT"] = "Come hunt with me";
    p.startShareActivity(intent);
    EXPECT_EQ(clipboard, "Come hunt with me");
    EXPECT_TRUE(capture_.contains("Shared (text/plain): Come hunt with me"));
    ASSERT_EQ(p.sharedIntents().size(), 1u);
    EXPECT_EQ(p.sharedIntents()[0].action, "android.intent.action.SEND");
}

// The request is merely recorded with its exit code; that the lines after quit run at all is part
// of the check.
TEST_F(PlatformTest, QuitIsAskedNotImmediate) {
    Platform p(false);
    EXPECT_FALSE(p.quitRequested());
    p.quit(3);
    EXPECT_TRUE(p.quitRequested());
    EXPECT_EQ(p.exitCode(), 3);
}

TEST_F(PlatformTest, LogSinksSeeLinesExactlyAndCanLeave) {
    std::vector<std::string> seen;
    // Copies the line, since a string_view does not own its characters. The two trailing spaces
    // must survive.
    const int id = log_.addSink([&](std::string_view l) { seen.emplace_back(l); });
    Log::write("Interstitial ad loaded  ");
    log_.removeSink(id);
    Log::write("after");
    EXPECT_EQ(seen, (std::vector<std::string>{"Interstitial ad loaded  "}));
    EXPECT_EQ(capture_.lines().back(), "after");
}

// A fault noticed every frame is told once per logger, that is once per run: a second
// runtime in the same process tells it again.
TEST_F(PlatformTest, AOnceLineIsOncePerLogger) {
    // The first argument is the key that repeats are judged by, the second the line written: three
    // calls with one key leave one line.
    for (int i = 0; i < 3; ++i) Log::writeOnce("no world", "no physics world");
    Log::writeOnce("other", "something else");
    EXPECT_EQ(capture_.lines(), (std::vector<std::string>{"no physics world", "something else"}));

    // Never made current, so it is called directly; its own record of keys starts empty.
    Logger next(false);
    LogCapture nextLines(next);
    next.writeOnce("no world", "no physics world");
    next.writeOnce("no world", "no physics world");
    EXPECT_EQ(nextLines.lines(), (std::vector<std::string>{"no physics world"}));
}

}  // namespace
