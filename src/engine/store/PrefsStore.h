#pragma once
// The player's saved progress: 32-bit integers under string keys, kept in one SQLite file
// that any SQLite client can read. Reads come from memory; every write is committed and
// synced before it returns. Use from the game thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Logger;

class PrefsStore {
public:
    // Opens or creates the store file (creating missing parent folders). A file that is not a
    // readable store is renamed aside to "<name>.corrupt-YYYYMMDD-HHMMSS" (with its -wal and
    // -shm files), logged once, and a fresh store starts. A file that can be read but not
    // written (read-only, or in a read-only folder) is read as it is, without creating or
    // changing anything beside it; the store then runs in memory and says once that progress
    // will not be saved. If no file can be used at all it logs once and runs in memory. A null
    // log writes through Log. Never throws.
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& file, Logger* log);
    // A store that lives only in memory; setInt always succeeds there.
    static std::unique_ptr<PrefsStore> inMemory();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();

    // 0 when the key is missing. Never touches the file.
    std::int32_t getInt(std::string_view key) const;
    // Durable when it returns true (committed and synced). On failure it logs one line naming
    // the key and the SQLite error, keeps the value in memory for this run and returns false.
    // A store that fell back to memory because its file was unusable always returns false.
    bool setInt(std::string_view key, std::int32_t value);
    // Several keys in one transaction: after a crash or a failed write the file holds all
    // of them or none. Memory takes every value either way (as setInt keeps a failed one for
    // the run); false, with one log line, when the file did not take them.
    bool setInts(const std::vector<std::pair<std::string_view, std::int32_t>>& values);
    bool hasKey(std::string_view key) const;
    // Every key with its value, sorted by key.
    std::vector<std::pair<std::string, std::int32_t>> all() const;
    // Empty when the store lives in memory.
    const std::filesystem::path& file() const { return file_; }
    bool onDisk() const { return db_ != nullptr; }

    // The store the Prefs facade uses; installed by the runtime (may be null).
    static PrefsStore* current();
    static void setCurrent(PrefsStore* store);

private:
    struct Entry {
        std::int32_t value = 0;
        // False while the file may hold something else (a failed write, an unreadable row).
        bool saved = false;
    };
    using Values = std::map<std::string, Entry, std::less<>>;

    PrefsStore() = default;
    // The upsert of one key inside whatever transaction is open; the SQLite error, or empty.
    std::string writeRow(std::string_view key, std::int32_t value);
    void sayNotSaved(std::string_view keys, const std::string& error);
    void say(std::string_view line) const;

    Values values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path file_;
    Logger* log_ = nullptr;
    bool fellBack_ = false;
};

// Facade for game code: Prefs::getInt("lion"). With no current store getInt is 0, hasKey is
// false, and setInt does nothing and returns false.
struct Prefs {
    static std::int32_t getInt(std::string_view key);
    static bool setInt(std::string_view key, std::int32_t value);
    static bool setInts(const std::vector<std::pair<std::string_view, std::int32_t>>& values);
    static bool hasKey(std::string_view key);
};

// $XDG_DATA_HOME/wildshot, else $HOME/.local/share/wildshot, else ./wildshot-data.
std::filesystem::path defaultDataDir();

inline constexpr const char* kPrefsFileName = "prefs.sqlite3";

}  // namespace engine
