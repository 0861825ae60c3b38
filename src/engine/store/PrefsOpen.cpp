// Opening the store file: checking that it really is our store, and moving a bad file aside so
// the player's old bytes are never lost while the game starts fresh.

#include "engine/store/PrefsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// Long enough to ride out another program's short write, short enough not to freeze the game.
constexpr int kBusyTimeoutMs = 500;
// Bounds the search for a free name beside a bad file.
constexpr int kMaxAsideSuffix = 1000;
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// Why a file could not be used, and whether the file itself is to blame (as opposed to the
// folder, permissions or the disk, where moving the file would not help and would hide it).
struct Problem {
    bool fileAtFault = false;
    std::string reason;
};

bool isFileFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

Problem sqliteProblem(sqlite3* db, int rc) {
    return {isFileFault(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &s_, nullptr)) {}
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    int step() { return rc_ = sqlite3_step(s_); }
    sqlite3_stmt* get() const { return s_; }
    sqlite3_stmt* release() { return std::exchange(s_, nullptr); }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col))) : "";
    }

private:
    sqlite3_stmt* s_ = nullptr;
    int rc_;
};

struct Row {
    std::string key;
    std::int32_t value = 0;
    bool readable = false;
};

struct Loaded {
    std::vector<Row> rows;
    int rowsWithoutKey = 0;
};

std::optional<Problem> loadRows(sqlite3* db, Loaded& out) {
    Statement select(db, "SELECT key, value FROM prefs");
    if (!select.ok()) return sqliteProblem(db, select.rc());
    while (select.step() == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) {
            ++out.rowsWithoutKey;
            continue;
        }
        Row row{select.text(0)};
        if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 1);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                row.value = static_cast<std::int32_t>(v);
                row.readable = true;
            }
        }
        out.rows.push_back(std::move(row));
    }
    if (select.rc() != SQLITE_DONE) return sqliteProblem(db, select.rc());
    return std::nullopt;
}

std::optional<Problem> checkIntact(sqlite3* db) {
    Statement check(db, "PRAGMA quick_check(1)");
    if (!check.ok()) return sqliteProblem(db, check.rc());
    if (check.step() != SQLITE_ROW) return sqliteProblem(db, check.rc());
    std::string verdict = check.text(0);
    if (verdict == "ok") return std::nullopt;
    // The first line only says which attached database; ours is the only one.
    const std::string preamble = "*** in database main ***\n";
    if (verdict.starts_with(preamble)) verdict.erase(0, preamble.size());
    return Problem{true, "SQLite's check found damage: " + verdict};
}

// A missing table is fine (it gets created); one that exists must be exactly ours, or every
// read and write would go wrong in its own way.
std::optional<Problem> checkShape(sqlite3* db) {
    Statement kind(db, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE");
    if (!kind.ok()) return sqliteProblem(db, kind.rc());
    if (kind.step() != SQLITE_ROW) {
        if (kind.rc() == SQLITE_DONE) return std::nullopt;
        return sqliteProblem(db, kind.rc());
    }
    std::string type = kind.text(0);
    if (type != "table") return Problem{true, "its prefs entry is a " + type + ", not a table"};

    Statement columns(db, "SELECT lower(name), pk FROM pragma_table_info('prefs') ORDER BY cid");
    if (!columns.ok()) return sqliteProblem(db, columns.rc());
    std::string names;
    bool hasKey = false;
    bool hasValue = false;
    int keyPk = 0;
    int valuePk = 0;
    int count = 0;
    while (columns.step() == SQLITE_ROW) {
        std::string name = columns.text(0);
        const int pk = sqlite3_column_int(columns.get(), 1);
        names += (count++ ? ", " : "") + name;
        if (name == "key") {
            hasKey = true;
            keyPk = pk;
        } else if (name == "value") {
            hasValue = true;
            valuePk = pk;
        }
    }
    if (columns.rc() != SQLITE_DONE) return sqliteProblem(db, columns.rc());
    if (count != 2 || !hasKey || !hasValue) {
        return Problem{true, "its prefs table has columns (" + names + ") instead of (key, value)"};
    }
    if (keyPk != 1 || valuePk != 0) {
        return Problem{true, "its prefs table does not have key alone as primary key"};
    }
    return std::nullopt;
}

std::optional<Problem> exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteProblem(db, rc);
    return std::nullopt;
}

struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    Loaded loaded;
    std::optional<Problem> problem;
};

void closeUntouched(sqlite3* db) {
    // Only running out of memory leaves an open without a handle.
    if (!db) return;
    // A bad file is moved aside as it is: no checkpoint may fold its WAL into it on close.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

Connection connect(const fs::path& file) {
    Connection c;
    const int rc =
        sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        c.problem = Problem{false, c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc)};
    } else {
        sqlite3_extended_result_codes(c.db, 1);
        sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
        if (sqlite3_db_readonly(c.db, "main") == 1) {
            c.problem = Problem{false, "the file is read-only"};
        }
        if (!c.problem) c.problem = checkIntact(c.db);
        if (!c.problem) c.problem = checkShape(c.db);
        // WAL with FULL sync: a commit is on disk when it returns, and readers never wait.
        if (!c.problem) c.problem = exec(c.db, "PRAGMA journal_mode=WAL");
        if (!c.problem) c.problem = exec(c.db, "PRAGMA synchronous=FULL");
        if (!c.problem) c.problem = exec(c.db, kCreateTable);
        if (!c.problem) {
            Statement upsert(c.db, kUpsert);
            if (upsert.ok()) {
                c.upsert = upsert.release();
            } else {
                c.problem = sqliteProblem(c.db, upsert.rc());
            }
        }
        if (!c.problem) c.problem = loadRows(c.db, c.loaded);
    }
    if (c.problem) {
        sqlite3_finalize(c.upsert);
        closeUntouched(c.db);
        c.db = nullptr;
        c.upsert = nullptr;
    }
    return c;
}

// A name we cannot even look at counts as taken, and so does a dangling link.
bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// The file as a SQLite URI. A '?' or '#' in a folder name would otherwise end the path, and a
// '%' would start an escape.
std::string fileUri(const fs::path& file) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    std::string uri = "file://";
    for (const char c : absolute.string()) {
        if (c == '?' || c == '#' || c == '%') {
            constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += {'%', kHex[byte >> 4], kHex[byte & 0xf]};
        } else {
            uri += c;
        }
    }
    return uri;
}

// What a file the game cannot write to still holds, so the player sees their progress. A plain
// read-only open of a WAL-mode file makes its -shm (and -wal) beside it, or fails where it
// cannot; opened as immutable, SQLite reads the file alone and creates nothing. Only a journal
// that a crash left behind (a -wal with its -shm) holds saves the file does not, and with both
// there a plain read-only open reads them without making anything new.
std::optional<Problem> readUntouched(const fs::path& file, Loaded& out) {
    const bool journalLeft =
        taken(file.string() + kCompanions[0]) && taken(file.string() + kCompanions[1]);
    const std::string name = journalLeft ? file.string() : fileUri(file) + "?immutable=1";
    const int flags = SQLITE_OPEN_READONLY | (journalLeft ? 0 : SQLITE_OPEN_URI);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    std::optional<Problem> problem;
    if (rc != SQLITE_OK) problem = sqliteProblem(db, rc);
    if (!problem) problem = checkShape(db);
    if (!problem) problem = loadRows(db, out);
    if (problem) out = Loaded{};
    closeUntouched(db);
    return problem;
}

std::optional<fs::path> freeAsideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".corrupt-" + stamp;
    for (int n = 0; n < kMaxAsideSuffix; ++n) {
        fs::path candidate = n == 0 ? base : base + "-" + std::to_string(n);
        bool free = !taken(candidate);
        for (const char* suffix : kCompanions) {
            free = free && !taken(candidate.string() + suffix);
        }
        if (free) return candidate;
    }
    return std::nullopt;
}

// Moves the file and its companions; on failure returns what the player is to be told.
std::optional<std::string> moveAside(const fs::path& file, const fs::path& aside) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return "it could not be moved aside (" + ec.message() + ") and is left as it is";
    for (const char* suffix : kCompanions) {
        fs::path from = file.string() + suffix;
        if (!taken(from)) continue;
        fs::rename(from, aside.string() + suffix, ec);
        // A stale journal beside a fresh file could be replayed into it; better not to start.
        if (ec) {
            return "it was kept as " + aside.string() + ", but " + from.string() +
                   " could not be moved beside it (" + ec.message() + ")";
        }
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::open(const fs::path& file, Logger* log) {
    auto store = std::unique_ptr<PrefsStore>(new PrefsStore());
    store->log_ = log;
    // Cleared once a file is in use.
    store->fellBack_ = true;
    const std::string where = "wildshot: saved progress in " + file.string();
    const std::string inMemoryNote = "; progress this run is kept in memory only";

    auto adopt = [&store](const Loaded& loaded, const fs::path& from) {
        if (loaded.rowsWithoutKey > 0) {
            store->say("wildshot: saved progress in " + from.string() + " has " +
                       std::to_string(loaded.rowsWithoutKey) +
                       " row(s) with no key; they are ignored and left in the file");
        }
        for (const Row& row : loaded.rows) {
            if (!row.readable) {
                store->say("wildshot: saved value for " + row.key +
                           " is not a 32-bit integer; reading it as 0");
            }
            store->values_.emplace(row.key, Entry{row.value, row.readable});
        }
    };

    try {
        std::error_code ec;
        const fs::path folder = file.parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            fs::create_directories(folder, ec);
            if (ec) {
                store->say(where + " cannot be kept (could not create the folder " +
                           folder.string() + ": " + ec.message() + ")" + inMemoryNote);
                return store;
            }
        }

        Connection c = connect(file);
        if (c.problem && c.problem->fileAtFault) {
            const std::string reason = c.problem->reason;
            std::optional<fs::path> aside = freeAsideName(file);
            if (!aside) {
                store->say(where + " could not be read (" + reason +
                           ") and no free name was found to keep it aside; it is left as it is" +
                           inMemoryNote);
                return store;
            }
            if (std::optional<std::string> failed = moveAside(file, *aside)) {
                store->say(where + " could not be read (" + reason + "); " + *failed +
                           inMemoryNote);
                return store;
            }
            store->say(where + " could not be read (" + reason + "); kept it as " +
                       aside->string() + " and started fresh");
            c = connect(file);
        }
        if (c.problem) {
            if (!fs::exists(file, ec)) {
                store->say(where + " could not be created (" + c.problem->reason + ")" +
                           inMemoryNote);
                return store;
            }
            Loaded loaded;
            if (std::optional<Problem> unread = readUntouched(file, loaded)) {
                store->say(where + " cannot be saved to (" + c.problem->reason + ") nor read (" +
                           unread->reason + "); the file is left as it is" + inMemoryNote);
                return store;
            }
            store->say(where + " is read but cannot be saved to (" + c.problem->reason +
                       "); the file is left as it is and progress this run will not be saved");
            adopt(loaded, file);
            return store;
        }

        store->db_ = c.db;
        store->upsert_ = c.upsert;
        store->file_ = file;
        store->fellBack_ = false;
        adopt(c.loaded, file);
    } catch (const std::exception& e) {
        // Only running out of memory can get here; the game must still start.
        store->say(where + " ran into a problem while opening (" + std::string(e.what()) + ")");
    }
    return store;
}

}  // namespace engine
