/*
 * Runs whole command lines through app::run inside the test process and judges them by what a user
 * would see: the exit code, standard output and standard error. The wildshot helper builds the
 * argument array and captures both streams for one run. The AppTest fixture gives each test an
 * empty data folder, which the tests pass on with --data-dir, so saved values last between the
 * runs of one test but not from test to test. Code 0 means success, 1 an autoplay run cut short
 * before its verdict, and app::kExitBadInput a refused command line or file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind; code is the value app::run returned, since no separate process is
// started.
struct Result {
    int code;
    std::string out;
    std::string err;
};

// One run of the command line in this process, as a player would type it.
Result wildshot(std::vector<std::string> args) {
    // The program name takes index 0, as in a real argv, so the first true argument is at index 1.
    args.insert(args.begin(), "wildshot");
    // The pointers are taken only after the insert, which may move the strings. They point into
    // args, this function's own copy, which outlives the call to app::run.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Capture starts just before the run and ends when the text is fetched, so each Result holds
    // the output of its own run alone, even when a test makes several.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = app::run(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    return {code, out, err};
}

class AppTest : public ::testing::Test {
protected:
    AppTest() {
        // The folder is named after the running test, so two different tests do not share a store.
        // Removing it here as well as in the destructor clears what an interrupted earlier run may
        // have left; removing a folder that does not exist is no error.
        dataDir_ = fs::temp_directory_path() /
                   ("wildshot-app-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dataDir_);
        // The environment belongs to the whole process, so a value from the shell or from
        // useTestAssets in another test would otherwise carry over into this one.
        unsetenv("WILDSHOT_ASSETS");
    }
    ~AppTest() override {
        fs::remove_all(dataDir_);
        unsetenv("WILDSHOT_ASSETS");
    }
    std::string dataDir() const { return dataDir_.string(); }
    // The last argument, 1, overwrites a value that is already set. The setting holds until the
    // destructor takes it away.
    void useTestAssets() { setenv("WILDSHOT_ASSETS", WILDSHOT_APP_TEST_ASSETS, 1); }

    fs::path dataDir_;
};

// The limit of 120 frames is above the 90 the demo takes, so the "finished" line shows that the
// demo ended by itself and was not cut off.
TEST_F(AppTest, DemoRunsHeadlessAndEnds) {
    Result r =
        wildshot({"--headless", "--scene", "demo", "--frames", "120", "--data-dir", dataDir()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Hello from the demo scene: 5 objects loaded"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Crate 2 dropped at (4, 1, 0)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Demo finished after 90 frames"), std::string::npos) << r.out;
}

// The autopilot judges its own run: 0 only when it flew the whole circuit.
TEST_F(AppTest, TheAutopilotsVerdictIsTheExitCode) {
    // No --frames here: the run has to end on its own once the flight has been judged.
    Result r = wildshot({"--headless", "--autoplay", "flight", "--data-dir", dataDir()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Flight complete: every phase met"), std::string::npos) << r.out;

    // A hundred frames end the run while still in spool-up. The arguments were valid, so the code
    // is 1 and not kExitBadInput, and comparing the whole of err shows that nothing else was
    // reported.
    r = wildshot(
        {"--headless", "--autoplay", "flight", "--frames", "100", "--data-dir", dataDir()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "wildshot: --autoplay flight: the run ended before the flight did (phase "
              "spool-up); nothing was judged\n");
}

// From launch through the menu to level 2 and home again, by clicks alone.
TEST_F(AppTest, TheMenuRunsVerdictIsTheExitCode) {
    Result r = wildshot({"--headless", "--autoplay", "menu", "--data-dir", dataDir()});
    EXPECT_EQ(r.code, 0) << r.err;
    // Each line is looked for from the start of the output, so this proves that all of them were
    // printed but not in which order.
    for (const char* line :
         {"Menu autoplay step 1: the splash is up\n", "Menu autoplay step 5: chose level 1\n",
          "Level 2 won\n", "Menu autoplay step 12: the level 3 button is open\n",
          "Menu autoplay: every step happened\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;

    r = wildshot({"--headless", "--autoplay", "menu", "--frames", "100", "--data-dir", dataDir()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "wildshot: --autoplay menu: the run ended before the menu run did (at menu); "
              "nothing was judged\n");
}

// The hunter stops once the level sequence it was started on is over, back at the menu.
TEST_F(AppTest, TheHuntEndsAtTheMenuAfterItsLastLevel) {
    // The challenge levels count downwards: starting at -1, the hunter wins -1 and then -2, which
    // makes the two levels in the closing line.
    Result r =
        wildshot({"--headless", "--autoplay", "hunt", "--level", "-1", "--data-dir", dataDir()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Level -2 won\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Hunt over: back at the menu after 2 levels won\n"), std::string::npos)
        << r.out;
}

// Each run is a fresh launch whose statics start from their defaults; the level asked for
// on the command line is chosen in it, not before it.
TEST_F(AppTest, TheLevelAskedForIsPlayedInEveryRunOfTheProcess) {
    // The second pass is the one that matters: it would fail if statics left by the first run kept
    // level 5 from being chosen again. Ten frames are enough for the start line, and the exit code
    // is not checked.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const Result r = wildshot({"--headless", "--autoplay", "hunt", "--level", "5", "--frames",
                                   "10", "--data-dir", dataDir()});
        EXPECT_NE(r.out.find("Level 5 started: "), std::string::npos) << r.out << r.err;
    }
}

// The built-in person: only the flight keys, with the assist on, and the same verdict.
TEST_F(AppTest, TheKeyboardPilotWithTheAssistFliesTheCircuit) {
    Result r =
        wildshot({"--headless", "--autoplay", "flight", "--assist", "--data-dir", dataDir()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Flight complete: every phase met"), std::string::npos) << r.out;

    // The same flag with another autoplay is refused as bad input, before any verdict could be
    // given.
    r = wildshot({"--headless", "--autoplay", "hunt", "--assist", "--data-dir", dataDir()});
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_EQ(r.err,
              "wildshot: --assist: goes with --autoplay flight (the built-in pilot at the "
              "keyboard)\n");
}

TEST_F(AppTest, BrokenSceneGivesOneLineWithItsPathAndExitCode2) {
    // The broken scene is among the test assets, so the override must be set before the run. The
    // message still gives the path as assets/scenes/broken.json, not the folder the override
    // points to.
    useTestAssets();
    Result r = wildshot({"--headless", "--scene", "broken", "--data-dir", dataDir()});
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_EQ(
        r.err,
        "wildshot: assets/scenes/broken.json: /objects/0/components/0/fields/degreesPerSecond: "
        "expected a number, found a string\n");
}

// Each row is a command line and a piece of the error it must give. Whatever the fault, the run
// must return kExitBadInput and write exactly one line to standard error.
TEST_F(AppTest, BadCommandLinesAndFilesExitWith2) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const fs::path badConfig = fs::temp_directory_path() / "wildshot-bad-config.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a run reads it. A width of 0 is what makes this config bad.
    std::ofstream(badConfig) << R"({"screen": [0, 720]})";
    const fs::path badAds = fs::temp_directory_path() / "wildshot-bad-ads-config.json";
    std::ofstream(badAds) << R"({"ads": {"network": {"fillRate": 2}}})";
    const fs::path aFile = fs::temp_directory_path() / "wildshot-not-a-folder";
    std::ofstream(aFile) << "x";
    // Several values are chosen to slip past a simple parse: nan fails every range comparison,
    // 1e-400 is too small for a double and becomes 0, and the twenty-digit frame count is above
    // the 64-bit limit of 9223372036854775807. Expected texts that end in a newline also pin the
    // end of the message; the others leave room for more words after them.
    const Case cases[] = {
        {{"--bogus"}, "wildshot: The following argument was not expected: --bogus"},
        {{"--frames", "-3"}, "wildshot: --frames"},
        {{"--headless", "--scene", "nowhere"},
         "wildshot: assets/scenes/build.json: no scene named 'nowhere'"},
        {{"--headless", "--config", badConfig.string()},
         "wildshot: " + badConfig.string() + ": /screen: expected [width, height] in pixels"},
        {{"--headless", "--config", badAds.string()},
         "wildshot: " + badAds.string() +
             ": /ads/network/fillRate: expected a number from 0 to 1\n"},
        {{"--headless", "--config", "/no/such/config.json"},
         "wildshot: /no/such/config.json: file not found"},
        // Where the run would go on before these were refused, --frames or a missing scene
        // ends it quickly, so the test fails instead of hanging.
        {{"--headless", "--dt", "nan", "--frames", "5"},
         "wildshot: --dt: expected seconds from 0.000001 to 1, found nan\n"},
        {{"--headless", "--dt", "1e-400", "--frames", "5"},
         "wildshot: --dt: expected seconds from 0.000001 to 1, found 1e-400\n"},
        {{"--headless", "--frames", "99999999999999999999", "--scene", "nowhere"},
         "wildshot: --frames: expected at most 9223372036854775807 frames, found "
         "99999999999999999999\n"},
        {{"--headless", "--frames", "0"},
         "wildshot: --frames: expected at least 1 frame, found 0\n"},
        {{"--headless", "--frames", "1.5"},
         "wildshot: --frames: expected a whole number of frames, found '1.5'\n"},
        {{"--headless", "--scene", "99999999999"},
         "wildshot: assets/scenes/build.json: no scene with build index 99999999999 for "
         "--scene\n"},
        {{"--headless", "--frames", "1", "--data-dir", aFile.string()},
         "wildshot: --data-dir: " + aFile.string() + " is a file, not a folder\n"},
        {{"--headless", "--frames", "1", "--data-dir", (aFile / "saves").string()},
         "wildshot: --data-dir: " + (aFile / "saves").string() +
             " cannot be made: " + aFile.string() + " is a file, not a folder\n"},
        {{"prefs", "list", "--data-dir", aFile.string()},
         "wildshot: --data-dir: " + aFile.string() + " is a file, not a folder\n"},
        {{"--headless", "--level", "99"}, "wildshot: --level: no level 99"},
        {{"--headless", "--level", "two"}, "Could not convert: --level = two"},
        {{"--headless", "--autoplay", "chess"}, "wildshot: --autoplay"},
        {{"prefs", "frobnicate"}, "wildshot: usage: wildshot prefs list | get KEY | set KEY VALUE"},
        {{"prefs", "set", "lion", "99999999999"},
         "wildshot: prefs set: '99999999999' is not a 32-bit integer"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Rows that do not test --data-dir get the test's own folder, so no run touches the
        // default one. It is added at the end, which also works after a subcommand, as the "prefs
        // list" row shows.
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
            args.push_back("--data-dir");
            args.push_back(dataDir());
        }
        SCOPED_TRACE(testing::PrintToString(c.args));
        Result r = wildshot(args);
        EXPECT_EQ(r.code, app::kExitBadInput) << r.out << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // Counting newlines catches both a second message and a missing line end, which the search
        // above would let through.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // These three lie beside the test's data folder, not in it, so the fixture's destructor does
    // not remove them.
    fs::remove(badConfig);
    fs::remove(badAds);
    fs::remove(aFile);
}

TEST_F(AppTest, PrefsSetInOneRunIsReadInTheNext) {
    // Every call is a launch of its own, so a value can reach the next one only through the store
    // in the data folder. The -250 also shows that a negative number after the key is taken as a
    // value and not as an option.
    EXPECT_EQ(wildshot({"--data-dir", dataDir(), "prefs", "set", "lion", "1"}).code, 0);
    EXPECT_EQ(wildshot({"--data-dir", dataDir(), "prefs", "set", "totalpoints", "-250"}).code, 0);
    Result get = wildshot({"--data-dir", dataDir(), "prefs", "get", "lion"});
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, "1\n");
    // A key that was never set reads as 0 and is no error; the listing below shows that asking for
    // it did not create it.
    EXPECT_EQ(wildshot({"--data-dir", dataDir(), "prefs", "get", "never"}).out, "0\n");
    EXPECT_EQ(wildshot({"--data-dir", dataDir(), "prefs", "list"}).out,
              "lion 1\ntotalpoints -250\n");
}

TEST_F(AppTest, GarbageInPlaceOfTheStoreIsMovedAsideAndReported) {
    // The constructor removed the folder, and an ofstream does not create missing folders, so it
    // has to be made before the bad store is written.
    fs::create_directories(dataDir_);
    std::ofstream(dataDir_ / "prefs.sqlite3") << "this is not a database";
    Result r = wildshot({"--data-dir", dataDir(), "prefs", "get", "lion"});
    // The run goes on with a fresh store: the value reads as the default 0 and the exit code stays
    // 0, while the trouble is told on standard error only.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "0\n");
    EXPECT_NE(r.err.find("could not be read"), std::string::npos) << r.err;
    int kept = 0;
    // With a start position of 0, rfind can match only at the beginning of the name, which makes
    // it a prefix test. What follows the prefix is left open.
    for (const auto& e : fs::directory_iterator(dataDir_))
        if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) {
            ++kept;
            std::ifstream in(e.path());
            // The extra brackets round the first iterator keep this from being read as the
            // declaration of a function.
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            EXPECT_EQ(text, "this is not a database");
        }
    // Exactly one copy is kept, with its bytes unchanged, so the user's data is set aside and not
    // lost.
    EXPECT_EQ(kept, 1);
}

// Help is a successful run: it goes to standard output with code 0 and needs no other argument.
TEST_F(AppTest, HelpListsTheOptions) {
    Result r = wildshot({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* opt :
         {"--scene", "--headless", "--frames", "--dt", "--data-dir", "--config", "prefs"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

}  // namespace
