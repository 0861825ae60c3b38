// Reading, writing and keeping values; what other SQLite clients see; the Prefs facade.

#include "StoreTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>

namespace engine::test {
namespace {

using namespace std::string_literals;

// Saves values through a PrefsStore and checks them from four sides: the same store, a store
// reopened on the same file, a raw SQLite connection, and the static Prefs calls. BothStores runs
// its tests once in memory and once on disk, while tests on StoreTest work in a temporary folder
// with captured log lines. FailingWrites plants SQL triggers to make saving fail, then compares
// what the running store answers with what the file holds. The last test swaps environment
// variables to see which data folder is chosen.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The behaviour game code relies on must not depend on where the store lives.
enum class Where { Memory, Disk };

class BothStores : public StoreTest, public ::testing::WithParamInterface<Where> {
protected:
    void SetUp() override {
        // openStore() needs the folder and logger of StoreTest, which exist before SetUp runs.
        store = GetParam() == Where::Memory ? PrefsStore::inMemory() : openStore();
        // Stops an on-disk run from passing on a store that isn't using the file. A fatal failure
        // in SetUp also skips the test body.
        ASSERT_EQ(store->onDisk(), GetParam() == Where::Disk);
    }
    // Being a member of the derived class, the store is destroyed before the logger it was given
    // and before the folder that holds its file.
    std::unique_ptr<PrefsStore> store;
};

INSTANTIATE_TEST_SUITE_P(Store, BothStores, ::testing::Values(Where::Memory, Where::Disk),
                         [](const auto& info) {
                             // gtest puts this after the test name, so it must be unique and free
                             // of spaces or punctuation.
                             return info.param == Where::Memory ? "InMemory" : "OnDisk";
                         });

// A missing key reads as 0, just like a key saved as 0, so hasKey is what tells the two apart.
TEST_P(BothStores, MissingKeyReadsZeroAndIsAbsent) {
    EXPECT_EQ(store->getInt("lionslevelopen"), 0);
    EXPECT_FALSE(store->hasKey("lionslevelopen"));
}

TEST_P(BothStores, OverwriteReplacesTheValue) {
    EXPECT_TRUE(store->setInt("totalpoints", 5));
    EXPECT_TRUE(store->setInt("totalpoints", 7));
    EXPECT_EQ(store->getInt("totalpoints"), 7);
    EXPECT_TRUE(store->hasKey("totalpoints"));
}

// The same key is used throughout, so after the first round each save is an overwrite, such as 0
// replacing -1.
TEST_P(BothStores, KeepsEveryInt32ValueExactly) {
    // Zero is included: a key saved as 0 must still exist.
    for (std::int32_t v : {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax}) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(store->setInt("Gun2", v));
        EXPECT_EQ(store->getInt("Gun2"), v);
        EXPECT_TRUE(store->hasKey("Gun2"));
    }
}

TEST_P(BothStores, AllListsEveryKeySortedByKey) {
    store->setInt("b", 2);
    store->setInt("a", 1);
    store->setInt("c", 3);
    // The second save of "a" must change its entry, not add one: the list ends with three pairs,
    // and "a" holds 4.
    store->setInt("a", 4);
    using Pairs = std::vector<std::pair<std::string, std::int32_t>>;
    EXPECT_EQ(store->all(), (Pairs{{"a", 4}, {"b", 2}, {"c", 3}}));
}

// Keys that would break string-built SQL, plus ones SQLite's C strings could cut short.
const std::vector<std::string> kAwkwardKeys = {
    "it's",
    "\"quoted\"",
    "x'); DROP TABLE prefs; --",
    "1 OR 1=1",
    "?1",
    "",
    "with\nline break",
    "embedded\0nul"s,
    "\xc3\xa9l\xc3\xa9phant",
};

TEST_F(StoreTest, ValuesSurviveReopening) {
    std::vector<std::pair<std::string, std::int32_t>> expected;
    std::int32_t v = kMin;
    // Nine keys get kMin to kMin + 8, so each value belongs to one key and a mix-up shows.
    for (const std::string& key : kAwkwardKeys) expected.emplace_back(key, v++);
    expected.emplace_back("max", kMax);
    {
        // The inner scope closes this store before the next one opens, so the values read below
        // must come from the file.
        auto store = openStore();
        for (const auto& [key, value] : expected) ASSERT_TRUE(store->setInt(key, value)) << key;
    }
    // std::string compares bytes as unsigned, so the key starting with \xc3 sorts after the ASCII
    // ones. all() must return that same order.
    std::sort(expected.begin(), expected.end());
    auto reopened = openStore();
    EXPECT_TRUE(reopened->onDisk());
    EXPECT_EQ(reopened->all(), expected);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(lines().empty()) << lines().front();
}

TEST_F(StoreTest, SeveralKeysGoToTheFileTogetherOrNotAtAll) {
    {
        auto store = openStore();
        // totalpoints needs a row before the trigger is added, because the trigger fires on UPDATE
        // and not on a first insert.
        EXPECT_TRUE(store->setInts({{"ak47", 1}, {"totalpoints", 2000}}));
        // Another client refuses the second key from now on, as a failing disk would.
        RawDb raw(storeFile());
        raw.exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'totalpoints' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        // m4 is a new key that the trigger lets through. If the keys were saved one by one, m4
        // would stay in the file after totalpoints is refused.
        EXPECT_FALSE(store->setInts({{"m4", 1}, {"totalpoints", 0}}));
        // The run keeps what it was given.
        EXPECT_EQ(store->getInt("m4"), 1);
        EXPECT_EQ(store->getInt("totalpoints"), 0);
        // A refused batch logs one line for the whole batch, not one per key. The fatal check also
        // guards the lines()[0] below.
        ASSERT_EQ(lines().size(), 1u);
        EXPECT_NE(lines()[0].find("could not save m4 and totalpoints"), std::string::npos)
            << lines()[0];
    }
    // Reopening drops what the first store held in memory: totalpoints is back to 2000 from the
    // file, although the earlier run answered 0.
    auto again = openStore();
    EXPECT_EQ(again->getInt("ak47"), 1);
    EXPECT_EQ(again->getInt("totalpoints"), 2000);
    EXPECT_FALSE(again->hasKey("m4")) << "half a batch reached the file";
}

TEST_F(StoreTest, KeysThatLookLikeSqlAreStoredAsData) {
    auto store = openStore();
    std::int32_t v = 100;
    for (const std::string& key : kAwkwardKeys) ASSERT_TRUE(store->setInt(key, v++)) << key;

    RawDb raw(storeFile());
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs"), std::to_string(kAwkwardKeys.size()));
    v = 100;
    for (const std::string& key : kAwkwardKeys) {
        // Looks the key up with its full length, so one cut at the embedded nul would not be
        // found. The "integer:" part shows the value was not stored as text; the first key gives
        // "integer:100".
        EXPECT_EQ(raw.row(key), "integer:" + std::to_string(v++)) << key;
    }
}

TEST_F(StoreTest, DefaultViewIsTheEmptyKey) {
    // A default string_view has no buffer at all; it must not turn into an SQL NULL.
    auto store = openStore();
    // sqlite3_bind_text turns a null pointer into NULL, and "key = NULL" matches no row, so the
    // raw lookup below would find nothing.
    ASSERT_TRUE(store->setInt(std::string_view(), 5));
    EXPECT_EQ(store->getInt(""), 5);
    EXPECT_EQ(RawDb(storeFile()).row(""), "integer:5");
}

TEST_F(StoreTest, AnotherClientSeesEachWriteAsSoonAsSetIntReturns) {
    auto store = openStore();
    // Opened first and kept open, like a tool watching the file while the game runs.
    RawDb raw(storeFile());
    for (std::int32_t v : {1, 2, -3}) {
        ASSERT_TRUE(store->setInt("totalpoints", v));
        // row() prepares and finalizes its statement on each call, so the watching connection
        // holds no old read open between writes.
        EXPECT_EQ(raw.row("totalpoints"), "integer:" + std::to_string(v));
    }
}

TEST_F(StoreTest, ValueSurvivesTheProcessDyingRightAfterSetInt) {
    // Forks before a store is opened, since an SQLite connection must not be carried across a
    // fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No destructor, no clean close: what setInt promised must already be on disk.
        auto store = openStore();
        // _exit also skips the TempDir destructor, which would delete the folder the parent still
        // needs. The exit code carries the result because a failed check in the child would not
        // reach the parent's gtest.
        _exit(store->onDisk() && store->setInt("lionslevelopen", 3) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a child
    // killed by a signal fails here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(openStore()->getInt("lionslevelopen"), 3);
    EXPECT_TRUE(lines().empty()) << lines().front();
}

TEST_F(StoreTest, CreatesMissingParentFolders) {
    const fs::path file = dir.path() / "a" / "b" / kPrefsFileName;
    auto store = PrefsStore::open(file, &logger);
    EXPECT_TRUE(store->onDisk());
    EXPECT_EQ(store->file(), file);
    EXPECT_TRUE(store->setInt("k", 1));
    EXPECT_TRUE(fs::is_regular_file(file));
}

// A trigger from another client makes every write fail the way a full disk would, at once.
class FailingWrites : public StoreTest {
protected:
    void SetUp() override {
        // The store must open and save Gun2 before the triggers exist: they need the prefs table,
        // and the tests need one key that already has a row.
        store = openStore();
        ASSERT_TRUE(store->setInt("Gun2", 1));
        raw.exec(
            "CREATE TRIGGER refuseInsert BEFORE INSERT ON prefs "
            "BEGIN SELECT RAISE(ABORT, 'saving refused'); END");
        raw.exec(
            "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON prefs "
            "BEGIN SELECT RAISE(ABORT, 'saving refused'); END");
    }
    std::unique_ptr<PrefsStore> store;
    // Opened during construction, before SetUp opens the store. It can use storeFile() because the
    // base class has already made the folder.
    RawDb raw{storeFile()};
};

TEST_F(FailingWrites, KeepsTheValueForThisRunAndSaysSoOnce) {
    struct Case {
        const char* key;
        // The row expected in the file after the refused save; null means no row.
        const char* fileRowAfter;
    };
    for (const Case& c : {Case{"Gun2", "integer:1"}, Case{"newkey", nullptr}}) {
        SCOPED_TRACE(c.key);
        // Drops the previous case's line so the count of one below holds for this case alone.
        capture.clear();
        EXPECT_FALSE(store->setInt(c.key, 42));
        EXPECT_EQ(store->getInt(c.key), 42);
        ASSERT_EQ(lines().size(), 1u);
        EXPECT_NE(lines()[0].find(c.key), std::string::npos) << lines()[0];
        EXPECT_NE(lines()[0].find("saving refused"), std::string::npos) << lines()[0];
        EXPECT_EQ(raw.row(c.key),
                  c.fileRowAfter ? std::optional<std::string>(c.fileRowAfter) : std::nullopt);
    }
}

TEST_F(FailingWrites, SameValueIsWrittenAgainOnceWritesWork) {
    // Leaves 42 in memory and 1 in the file, the mismatch the second save has to repair.
    EXPECT_FALSE(store->setInt("Gun2", 42));
    raw.exec("DROP TRIGGER refuseInsert");
    raw.exec("DROP TRIGGER refuseUpdate");
    // The value in memory already matches; the file does not, so this must not be skipped.
    EXPECT_TRUE(store->setInt("Gun2", 42));
    EXPECT_EQ(raw.row("Gun2"), "integer:42");
}

TEST_F(StoreTest, FacadeWithoutAStoreReadsNothingAndSavesNothing) {
    PrefsStore::setCurrent(nullptr);
    EXPECT_FALSE(Prefs::setInt("lion", 3));
    EXPECT_EQ(Prefs::getInt("lion"), 0);
    EXPECT_FALSE(Prefs::hasKey("lion"));
}

TEST_F(StoreTest, FacadeGoesThroughTheCurrentStore) {
    auto store = openStore();
    store->setInt("before", 9);
    // Takes a plain pointer, so the test keeps ownership. "before" was saved directly on the store
    // and "lion" goes in through Prefs, which checks both directions.
    PrefsStore::setCurrent(store.get());
    EXPECT_EQ(PrefsStore::current(), store.get());
    EXPECT_EQ(Prefs::getInt("before"), 9);
    EXPECT_TRUE(Prefs::setInt("lion", 3));
    EXPECT_TRUE(Prefs::hasKey("lion"));
    EXPECT_EQ(store->getInt("lion"), 3);
    EXPECT_EQ(RawDb(storeFile()).row("lion"), "integer:3");
}

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    // A null value unsets the variable, while "" sets it to empty; the folder test needs both
    // cases.
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copies the old text, because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Not copied, so the name must outlive this object; the callers here pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

// An empty or relative XDG_DATA_HOME counts as unset: "relative/data" with home "/home/p" gives
// /home/p/.local/share/wildshot. An absolute one wins even when HOME is missing.
TEST(DefaultDataDir, FollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/wildshot"},
        {"", "/home/p", "/home/p/.local/share/wildshot"},
        {"relative/data", "/home/p", "/home/p/.local/share/wildshot"},
        {nullptr, "/home/p", "/home/p/.local/share/wildshot"},
        {nullptr, nullptr, fs::path(".") / "wildshot-data"},
        {"/data", nullptr, "/data/wildshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        // Both variables are restored at the end of each round, so no case sees the values of the
        // one before.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(defaultDataDir(), c.expected);
    }
}

}  // namespace
}  // namespace engine::test
