/*
 * Answers reads from an in-memory map and writes changed values through to SQLite with one
 * prepared upsert. A write updates the map first and then the file, and each entry's saved flag
 * records whether the two are known to agree. With no database handle, fellBack_ decides what a
 * write reports: success for a store meant to live in memory, failure for one that lost its file.
 * The Prefs functions forward to whichever store was last installed as current, and the end of the
 * code picks the default data folder.
 */
#include "engine/store/PrefsStore.h"

#include "engine/platform/Log.h"

#include <sqlite3.h>

#include <cstdlib>

namespace engine {

namespace {
// Not owned: whoever installs a store must replace or clear this pointer before that store is
// destroyed.
PrefsStore* gCurrent = nullptr;
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    // fellBack_ stays false here, which is what lets writes to this store count as successful.
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

PrefsStore::~PrefsStore() {
    // The statement goes before its connection, since close_v2 would otherwise keep the connection
    // alive until the statement is finalized. Both calls accept null, so a memory store needs no
    // special case.
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

std::int32_t PrefsStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second.value;
}

bool PrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Skips the file only when the same value is known to be there. If saving 3 fails, the entry holds
// 3 with saved false, so setting 3 again retries the write.
bool PrefsStore::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{}).first;
    } else if (it->second.saved && it->second.value == value) {
        // Game code tends to write the same value every frame; it is already on disk.
        return true;
    }
    Entry& entry = it->second;
    entry.value = value;
    // Cleared before the write, so each failure path leaves the entry marked for another try.
    entry.saved = false;
    if (!db_) {
        entry.saved = !fellBack_;
        return !fellBack_;
    }

    const std::string error = writeRow(key, value);
    if (!error.empty()) {
        sayNotSaved(key, error);
        return false;
    }
    entry.saved = true;
    return true;
}

bool PrefsStore::setInts(const std::vector<std::pair<std::string_view, std::int32_t>>& values) {
    std::vector<Entry*> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        auto it = values_.find(key);
        if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
        it->second.value = value;
        it->second.saved = false;
        // Map entries do not move when others are inserted, so these pointers stay valid through
        // the loop. A key listed twice ends with its last value, in memory and in the file alike.
        entries.push_back(&it->second);
    }
    if (!db_) {
        for (Entry* e : entries) e->saved = !fellBack_;
        return !fellBack_;
    }

    std::string error;
    // IMMEDIATE takes the write lock now, so a competing writer is met before any row is written.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(db_);
    for (std::size_t i = 0; i < values.size() && error.empty(); ++i)
        error = writeRow(values[i].first, values[i].second);
    if (error.empty() && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(db_);
    // Some SQLite errors end the transaction by themselves, while others, such as a busy COMMIT,
    // leave it open. The autocommit flag tells which, so ROLLBACK runs only when there is
    // something to undo.
    if (!error.empty()) {
        // Nothing of the batch may stay half-written in the file.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        std::string keys;
        for (const auto& [key, value] : values) {
            if (!keys.empty()) keys += " and ";
            keys.append(key);
        }
        sayNotSaved(keys, error);
        return false;
    }
    // Only after COMMIT, because a row written inside the transaction could still be undone.
    for (Entry* e : entries) e->saved = true;
    return true;
}

std::string PrefsStore::writeRow(std::string_view key, std::int32_t value) {
    // An empty view may have a null data pointer, which SQLite would bind as NULL.
    const char* text = key.empty() ? "" : key.data();
    // SQLITE_STATIC makes no copy, so the key's buffer must outlive the step. The length is passed
    // because a view need not end in a zero byte.
    sqlite3_bind_text(upsert_, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    // Copied at once, since later calls on the connection may overwrite SQLite's message.
    std::string error = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    // The statement must not keep pointing at the caller's buffer.
    sqlite3_clear_bindings(upsert_);
    return error;
}

void PrefsStore::sayNotSaved(std::string_view keys, const std::string& error) {
    std::string line = "wildshot: could not save ";
    line.append(keys);
    line += " to " + file_.string() + " (SQLite error: " + error +
            "); the new value is kept for this run only";
    say(line);
}

std::vector<std::pair<std::string, std::int32_t>> PrefsStore::all() const {
    std::vector<std::pair<std::string, std::int32_t>> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) out.emplace_back(key, entry.value);
    return out;
}

void PrefsStore::say(std::string_view line) const {
    // SQLite's messages and odd keys may hold line breaks; the player gets one line per event.
    std::string flat(line);
    for (char& c : flat) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    if (log_) {
        log_->write(flat);
    } else {
        Log::write(flat);
    }
}

PrefsStore* PrefsStore::current() { return gCurrent; }
void PrefsStore::setCurrent(PrefsStore* store) { gCurrent = store; }

std::int32_t Prefs::getInt(std::string_view key) {
    PrefsStore* s = PrefsStore::current();
    return s ? s->getInt(key) : 0;
}

bool Prefs::setInt(std::string_view key, std::int32_t value) {
    PrefsStore* s = PrefsStore::current();
    return s ? s->setInt(key, value) : false;
}

bool Prefs::setInts(const std::vector<std::pair<std::string_view, std::int32_t>>& values) {
    PrefsStore* s = PrefsStore::current();
    return s ? s->setInts(values) : false;
}

bool Prefs::hasKey(std::string_view key) {
    PrefsStore* s = PrefsStore::current();
    return s ? s->hasKey(key) : false;
}

std::filesystem::path defaultDataDir() {
    namespace fs = std::filesystem;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "wildshot";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "wildshot";
    // Last resort: this path depends on the working directory the game was started from.
    return fs::path(".") / "wildshot-data";
}

}  // namespace engine
