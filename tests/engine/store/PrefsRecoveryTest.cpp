// Opening files that are not what the store expects: nothing saved may be lost, the player is
// told once, and the game goes on.

#include "StoreTestSupport.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace engine::test {
namespace {

bool mentions(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// Holds the checks on what an open leaves beside the store file. A file that cannot be used as a
// store is renamed with a ".corrupt-" stamp, and these helpers find it by that prefix.
class Recovery : public StoreTest {
protected:
    std::vector<fs::path> asideFiles() const {
        return filesStartingWith(dir.path(), std::string(kPrefsFileName) + ".corrupt-");
    }

    // The one moved-aside file (without companions); fails the test if there is not exactly one.
    fs::path onlyAside() const {
        std::vector<fs::path> mains;
        for (const fs::path& p : asideFiles()) {
            const std::string name = p.filename().string();
            // The companion files of a moved database have the same prefix, with -wal or -shm at
            // the end, so they are left out before counting.
            if (!name.ends_with("-wal") && !name.ends_with("-shm")) mains.push_back(p);
        }
        EXPECT_EQ(mains.size(), 1u);
        // The EXPECT above does not stop the test, so an empty list still gets here and must not
        // reach front().
        return mains.empty() ? fs::path() : mains.front();
    }

    // After a bad file was moved: one line names both paths and the reason, and a fresh store
    // works and keeps what is written to it.
    void expectFreshStartAfterMove(PrefsStore& store, const std::string& reason) {
        const fs::path aside = onlyAside();
        // Stops here on failure because the checks below index the first line. An ASSERT in a
        // helper leaves the helper alone; the calling test goes on.
        ASSERT_EQ(lines().size(), 1u);
        EXPECT_TRUE(mentions(lines()[0], storeFile().string())) << lines()[0];
        EXPECT_TRUE(mentions(lines()[0], aside.string())) << lines()[0];
        EXPECT_TRUE(mentions(lines()[0], reason)) << lines()[0];
        // The whole name has to match, so a numbered name ending in "-1" fails here. Callers must
        // see to it that the plain name is still free for the current second.
        EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                     std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6})")))
            << aside;

        EXPECT_TRUE(store.onDisk());
        // Nothing is carried over from the moved file, not even rows that could still be read.
        EXPECT_TRUE(store.all().empty());
        EXPECT_TRUE(store.setInt("totalpoints", 12));
        capture.clear();
        // Opens a second store beside the first, so the value has to come from the file and not
        // from the first store's memory. This open must have nothing to report.
        EXPECT_EQ(openStore()->getInt("totalpoints"), 12);
        EXPECT_TRUE(lines().empty()) << lines().front();
    }
};

TEST_F(Recovery, UsableFilesOpenWithoutAWord) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::int32_t expectedLion;
    };
    // An empty file counts as usable because SQLite treats it as a database without tables. In the
    // cases without a saved value, the expected 0 is what getInt gives for a missing key.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, 0},
        {"empty file", [](const fs::path& f) { writeBytes(f, ""); }, 0},
        {"made by another client",
         [](const fs::path& f) {
             RawDb raw(f);
             raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
             raw.exec("INSERT INTO prefs VALUES('lion', 4)");
         },
         4},
        {"columns in another order and case",
         [](const fs::path& f) {
             RawDb raw(f);
             // SQLite ignores case in table and column names, so this table fits. The value comes
             // first here, so code that went by column position would mix up the two.
             raw.exec("CREATE TABLE Prefs(Value INTEGER NOT NULL, KEY TEXT PRIMARY KEY)");
             raw.exec("INSERT INTO prefs VALUES(5, 'lion')");
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(storeFile());
        c.make(storeFile());
        capture.clear();
        {
            // The inner scope closes the store before the log and the folder are checked, so
            // closing it must be silent too.
            auto store = openStore();
            EXPECT_TRUE(store->onDisk());
            EXPECT_EQ(store->getInt("lion"), c.expectedLion);
            EXPECT_TRUE(store->setInt("k", 1));
        }
        EXPECT_TRUE(lines().empty()) << lines().front();
        EXPECT_TRUE(asideFiles().empty());
    }
}

TEST_F(Recovery, GarbageFileIsMovedAsideWithItsBytesIntact) {
    std::string garbage = "not a database, just a player's stray notes\n";
    // The first byte added is 0 and later ones go above 127, so a copy that stopped at a zero byte
    // or converted text would not match.
    for (int i = 0; i < 200; ++i) garbage += static_cast<char>(i * 37);
    writeBytes(storeFile(), garbage);

    auto store = openStore();
    EXPECT_EQ(readBytes(onlyAside()), garbage);
    expectFreshStartAfterMove(*store, "file is not a database");
}

TEST_F(Recovery, WrongTableShapeIsMovedAsideAsItIs) {
    struct Case {
        const char* create;
        const char* reason;
    };
    // In the two "primary key" cases the column names are right, but one key could have several
    // rows: with a key over both columns, ('lion', 1) and ('lion', 2) can stand side by side, and
    // the saved value would be ambiguous.
    const Case cases[] = {
        {"CREATE TABLE prefs(k TEXT PRIMARY KEY, v INTEGER)", "columns (k, v)"},
        {"CREATE TABLE prefs(key TEXT PRIMARY KEY)", "columns (key)"},
        {"CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER, extra TEXT)",
         "columns (key, value, extra)"},
        {"CREATE TABLE prefs(key TEXT, value INTEGER)", "primary key"},
        {"CREATE TABLE prefs(key TEXT, value INTEGER, PRIMARY KEY(key, value))", "primary key"},
        {"CREATE VIEW prefs AS SELECT 'lion' AS key, 1 AS value", "view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.create);
        // The cases can run within the same second. A file left from the previous one would take
        // the plain name and push the next to a numbered one, which the shared check refuses.
        for (const fs::path& p : asideFiles()) fs::remove(p);
        fs::remove(storeFile());
        // The temporary closes the database at the end of the statement, before the store opens
        // it.
        RawDb(storeFile()).exec(c.create);
        capture.clear();

        auto store = openStore();
        RawDb aside(onlyAside());
        // SQLite keeps the text of the CREATE statement, so equal text shows that the table was
        // moved as it was, without being repaired or altered first.
        EXPECT_EQ(aside.text("SELECT sql FROM sqlite_master WHERE name = 'prefs'"), c.create);
        expectFreshStartAfterMove(*store, c.reason);
    }
}

TEST_F(Recovery, DamagedPagesBehindAValidHeaderAreCaught) {
    {
        auto store = openStore();
        // Enough rows to make the table outgrow a single page. The scope then closes the store, so
        // the file can be edited from outside.
        for (int i = 0; i < 300; ++i) store->setInt("key-number-" + std::to_string(i), i);
    }
    std::string bytes = readBytes(storeFile());
    // The overwrite below runs up to byte 8192, so a shorter file would make it write past the end
    // of the string.
    ASSERT_GT(bytes.size(), 8192u);
    // Page 2 onward holds the table; the header on page 1 stays valid.
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xff');
    writeBytes(storeFile(), bytes);

    // Page 1 still describes a proper database, so this damage is found only by an open that reads
    // further than the header.
    auto store = openStore();
    EXPECT_EQ(readBytes(onlyAside()), bytes);
    expectFreshStartAfterMove(*store, "damage");
}

// The schema's own page broken: SQLite reports the file as corrupt (not as "not a
// database") on the first query, and that too is the file's fault.
TEST_F(Recovery, ABrokenSchemaPageIsCaughtAsCorrupt) {
    {
        auto store = openStore();
        for (int i = 0; i < 300; ++i) store->setInt("key-number-" + std::to_string(i), i);
    }
    std::string bytes = readBytes(storeFile());
    // Page 1's b-tree header, after the 100-byte file header: a leaf claiming five cells
    // whose content starts past the page.
    const std::string broken("\x0d\x00\x00\x00\x05\x0f\xff\xff", 8);
    // The length of 8 given with the literal keeps its zero bytes. Without it the string would end
    // after the first byte, and the copy would leave most of the header as it was.
    std::copy(broken.begin(), broken.end(), bytes.begin() + 100);
    writeBytes(storeFile(), bytes);

    auto store = openStore();
    EXPECT_EQ(readBytes(onlyAside()), bytes);
    expectFreshStartAfterMove(*store, "malformed");
}

TEST_F(Recovery, JournalFilesMoveWithTheFile) {
    {
        // Leaves the table only in the -wal file, as a crash would.
        RawDb raw(storeFile());
        raw.exec("PRAGMA journal_mode=WAL");
        raw.exec("CREATE TABLE prefs(name TEXT, score INTEGER)");
        raw.exec("INSERT INTO prefs VALUES('lion', 7)");
        // When the last connection closes, SQLite normally copies the -wal file into the database
        // and deletes it. This setting turns that off, so the table stays in the journal.
        sqlite3_db_config(raw.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    const fs::path wal = storeFile().string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 0u);
    // Read before the store opens the database, since that is the state the moved journal has to
    // match.
    const std::string walBytes = readBytes(wal);

    auto store = openStore();
    const fs::path aside = onlyAside();
    // SQLite finds a journal by the database's name plus "-wal", so the two must be renamed alike.
    // The bytes are compared before the next line opens the moved database, because closing that
    // connection may fold the journal in and delete it.
    EXPECT_EQ(readBytes(aside.string() + "-wal"), walBytes);
    EXPECT_EQ(RawDb(aside).text("SELECT score FROM prefs WHERE name = 'lion'"), "7");
    expectFreshStartAfterMove(*store, "columns (name, score)");
}

TEST_F(Recovery, TakenAsideNameGetsANumber) {
    // Occupy the plain name for every second this test could plausibly run in.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> placeholders;
    // Covers thirteen seconds, from two before now to ten after, in local time and in the form the
    // store uses for its stamps.
    for (std::time_t t = now - 2; t <= now + 10; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        placeholders.push_back(storeFile().string() + ".corrupt-" + stamp);
        writeBytes(placeholders.back(), "older");
    }
    writeBytes(storeFile(), std::string(2048, 'x'));

    auto store = openStore();
    ASSERT_EQ(lines().size(), 1u);
    // The word boundary rules out names such as "-10": with only the plain name taken, the first
    // number is 1.
    ASSERT_TRUE(std::regex_search(lines()[0], std::regex(R"(corrupt-\d{8}-\d{6}-1\b)")))
        << lines()[0];
    // The older files must keep their bytes, as a rename onto a taken name would replace what was
    // there.
    for (const fs::path& p : placeholders) EXPECT_EQ(readBytes(p), "older") << p;
    EXPECT_TRUE(store->onDisk());
}

TEST_F(Recovery, UnreadableValuesReadAsZeroAndStayInTheFile) {
    struct Case {
        const char* key;
        const char* sqlValue;
        const char* fileRow;
    };
    // A column declared INTEGER still stores text, fractions and blobs that cannot be turned into
    // whole numbers. The "above" and "below" values lie one step outside the 32-bit range of
    // -2147483648 to 2147483647, so plain truncation would give a believable but wrong number
    // instead of 0.
    const Case cases[] = {
        {"text", "'lots'", "text:lots"},
        {"real", "1.5", "real:1.5"},
        {"above", "2147483648", "integer:2147483648"},
        {"below", "-2147483649", "integer:-2147483649"},
        {"blob", "x'00ff'", nullptr},
    };
    {
        RawDb raw(storeFile());
        raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        raw.exec("INSERT INTO prefs VALUES('good', 8)");
        for (const Case& c : cases) {
            raw.exec("INSERT INTO prefs VALUES('" + std::string(c.key) + "', " + c.sqlValue + ")");
        }
    }
    {
        auto store = openStore();
        EXPECT_TRUE(store->onDisk());
        EXPECT_EQ(store->getInt("good"), 8);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(store->getInt(c.key), 0);
            // The key counts as present although its value reads as 0, which sets it apart from a
            // key that was not saved.
            EXPECT_TRUE(store->hasKey(c.key));
            const std::string line = "wildshot: saved value for " + std::string(c.key) +
                                     " is not a 32-bit integer; reading it as 0";
            EXPECT_EQ(std::count(lines().begin(), lines().end(), line), 1);
        }
        // One line for each bad value and no more, so the good value and the hasKey calls added
        // none.
        EXPECT_EQ(lines().size(), std::size(cases));
    }
    // Bad values alone do not make the file unusable, so it stays in place and its other rows
    // remain available.
    EXPECT_TRUE(asideFiles().empty());
    RawDb raw(storeFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.fileRow) {
            EXPECT_EQ(raw.row(c.key), c.fileRow);
        } else {
            // The blob has no row text to compare with, so its bytes are checked as hex.
            EXPECT_EQ(raw.text("SELECT hex(value) FROM prefs WHERE key = ?1", c.key), "00FF");
        }
    }
}

TEST_F(Recovery, UnusableFolderRunsInMemoryAndSaysSoOnce) {
    // A plain file where a folder should be: no user, root included, can create beneath it.
    writeBytes(dir.path() / "notafolder", "x");
    const fs::path file = dir.path() / "notafolder" / "sub" / kPrefsFileName;

    auto store = PrefsStore::open(file, &logger);
    EXPECT_FALSE(store->onDisk());
    // An empty path goes with a store that lives in memory; a caller cannot take the requested
    // path for a file in use.
    EXPECT_TRUE(store->file().empty());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_TRUE(mentions(lines()[0], file.string())) << lines()[0];

    // The game goes on with the value, but is not told it was saved.
    EXPECT_FALSE(store->setInt("lion", 2));
    EXPECT_EQ(store->getInt("lion"), 2);
    // The failed save adds no second line: the notice given at opening covers the whole run.
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(Recovery, FolderInPlaceOfTheFileIsLeftAlone) {
    // The folder inside makes the directory non-empty, and finding it again below shows that it
    // was neither moved nor replaced.
    fs::create_directories(storeFile() / "inside");

    auto store = openStore();
    EXPECT_FALSE(store->onDisk());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_TRUE(mentions(lines()[0], storeFile().string())) << lines()[0];
    EXPECT_TRUE(fs::is_directory(storeFile() / "inside"));
    EXPECT_TRUE(asideFiles().empty());
}

// What a store opened without write access saw, as the process that opened it reports it.
struct ReadOnlySight {
    // The child process prints these fields in this order, with the log lines last, and the parent
    // reads them back the same way.
    bool onDisk = false;
    std::int32_t lion = 0;
    bool saved = false;
    std::vector<std::string> lines;
};

// An exit code apart from 0 for success and 1 for a failed write, so the parent can tell "cannot
// be tested here" from a real failure.
constexpr int kNoUnprivilegedUser = 3;

// Root writes through any mode bits, so as root the store is opened by a child process that
// first becomes "nobody"; as anyone else the mode bits already hold. Empty, with `why` set,
// when this system offers no user to become.
std::optional<ReadOnlySight> openWithoutWriteAccess(const fs::path& file, std::string& why) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        why = "no pipe";
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        // A child stuck in SQLite must not hang the suite.
        alarm(20);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            // The order matters: groups first, then the group id, and the user id last, because
            // after setuid the process no longer has the right to change the other two.
            if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0)
                _exit(kNoUnprivilegedUser);
        }
        // After fork the child has its own copy of memory, so lines logged here would not reach
        // the test's capture. They are collected here and sent through the pipe.
        Logger log{false};
        LogCapture seen{log};
        auto store = PrefsStore::open(file, &log);
        const std::int32_t lion = store->getInt("lion");
        // Saves a value other than the one just read, so a write that got through would change the
        // file's contents.
        const bool saved = store->setInt("lion", lion + 1);
        // The first line holds the three values as numbers, for example "0 6 0", and each log line
        // follows on a line of its own.
        std::string report = std::to_string(store->onDisk()) + " " + std::to_string(lion) + " " +
                             std::to_string(saved) + "\n";
        for (const std::string& line : seen.lines()) report += line + "\n";
        // write may take fewer bytes than it was given, so the loop goes on from where the last
        // call stopped.
        for (std::size_t sent = 0; sent < report.size();) {
            const ssize_t n = write(pipeFds[1], report.data() + sent, report.size() - sent);
            if (n <= 0) _exit(1);
            sent += static_cast<std::size_t>(n);
        }
        // Leaves without running exit handlers or flushing the output buffers that fork copied,
        // which belong to the test process.
        _exit(0);
    }
    // The read loop ends only when no write end is open any more. With this copy left open, the
    // parent would wait for itself forever.
    close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    // Drains the pipe before waiting for the child: a report larger than the pipe's buffer would
    // block the child in write while the parent sat in waitpid. If fork failed, no writer is left
    // and the loop ends at once.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        why = "no child process";
        return std::nullopt;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoUnprivilegedUser) {
        why = "root cannot become nobody here";
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the opening process ended with status " << status;
        // Returns a blank result instead of an empty optional, because the caller takes an empty
        // one as a reason to skip the test and would hide this failure.
        return ReadOnlySight{};
    }
    std::istringstream in(report);
    ReadOnlySight sight;
    in >> sight.onDisk >> sight.lion >> sight.saved;
    // Extraction stops before the newline that ends the first line; without this skip, the first
    // log line would come out empty.
    in.ignore();
    for (std::string line; std::getline(in, line);) sight.lines.push_back(line);
    return sight;
}

// Every file in `folder` with a digest of its bytes, to show that nothing was made, moved or
// changed.
std::map<std::string, std::size_t> contents(const fs::path& folder) {
    // Keyed by file name, so two snapshots compare equal whatever order the directory is listed
    // in, and a new, missing or renamed file shows as a difference.
    std::map<std::string, std::size_t> out;
    for (const auto& e : fs::directory_iterator(folder))
        out[e.path().filename().string()] = std::hash<std::string>{}(readBytes(e.path()));
    return out;
}

TEST_F(Recovery, ReadOnlyFileIsNotMovedAndItsValuesStillRead) {
    // For a folder the execute bits allow reaching the files inside, so without them the store
    // could not even read its file. The constant for files leaves them out.
    constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read |
                               fs::perms::others_read | fs::perms::owner_exec |
                               fs::perms::group_exec | fs::perms::others_exec;
    constexpr auto kReadOnlyFile =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    auto saveWithTheGame = [](const fs::path& f) {
        // The temporary store closes at the end of the statement, so no connection is open when
        // the permissions change.
        PrefsStore::open(f, nullptr)->setInt("lion", 6);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::perms folder;
        fs::perms file;
    };
    // In each case the last value saved is 6, so one expectation serves them all; the cases differ
    // in where that value lies and in what the modes allow.
    const Case cases[] = {
        {"read-only file in a writable folder", saveWithTheGame, fs::perms::all, kReadOnlyFile},
        {"read-only folder", saveWithTheGame, kReadOnly, kReadOnlyFile},
        {"writable file in a read-only folder", saveWithTheGame, kReadOnly,
         kReadOnlyFile | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write},
        {"the last save only in the journal a crash left, read-only folder",
         [](const fs::path& f) {
             PrefsStore::open(f, nullptr)->setInt("lion", 5);
             RawDb raw(f);
             raw.exec("UPDATE prefs SET value = 6");
             // Keeps the journal when this connection closes. The main file was closed with 5 in
             // it and the update to 6 is only in the journal, so a reader that left the journal
             // out would report 5.
             sqlite3_db_config(raw.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         },
         kReadOnly, kReadOnlyFile},
        {"written by another client without a journal file, writable, in a read-only folder",
         [](const fs::path& f) {
             RawDb raw(f);
             raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
             raw.exec("INSERT INTO prefs VALUES('lion', 6)");
         },
         kReadOnly, fs::perms::all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Characters that mean something in a SQLite URI must not change which file is read.
        const fs::path folder = dir.path() / "saves #1?%41";
        fs::remove_all(folder);
        fs::create_directory(folder);
        // Read as part of a URI, the folder's name would be cut at the "#", and "%41" would turn
        // into "A".
        const fs::path file = folder / kPrefsFileName;
        c.make(file);
        // Modes are set once make has finished writing, and on every file it left, a journal
        // included.
        for (const auto& e : fs::directory_iterator(folder)) fs::permissions(e.path(), c.file);
        fs::permissions(folder, c.folder);
        const auto before = contents(folder);

        std::string why;
        std::optional<ReadOnlySight> sight = openWithoutWriteAccess(file, why);
        // Restored before any check can leave the loop, so that the folder can be deleted again.
        // The skip below ends the whole test, not just this case.
        fs::permissions(folder, fs::perms::owner_all);
        if (!sight) GTEST_SKIP() << why;

        // The value is read from the file, yet the store does not count as on disk, because
        // changes to it will not last.
        EXPECT_FALSE(sight->onDisk);
        EXPECT_EQ(sight->lion, 6);
        EXPECT_FALSE(sight->saved);
        // One line covers both the opening and the refused save that followed it.
        ASSERT_EQ(sight->lines.size(), 1u);
        EXPECT_TRUE(mentions(sight->lines[0], file.string())) << sight->lines[0];
        EXPECT_TRUE(mentions(sight->lines[0], "will not be saved")) << sight->lines[0];
        // Equal snapshots show that the open left no journal or moved copy behind and did not
        // alter a byte.
        EXPECT_EQ(contents(folder), before);
    }
}

}  // namespace
}  // namespace engine::test
