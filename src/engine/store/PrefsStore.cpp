#include "engine/store/PrefsStore.h"

#include "engine/platform/Log.h"

#include <sqlite3.h>

#include <cstdlib>

namespace engine {

namespace {
PrefsStore* gCurrent = nullptr;
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

PrefsStore::~PrefsStore() {
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

std::int32_t PrefsStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second.value;
}

bool PrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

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
    entry.saved = false;
    if (!db_) {
        entry.saved = !fellBack_;
        return !fellBack_;
    }

    // An empty view may have a null data pointer, which SQLite would bind as NULL.
    const char* text = key.empty() ? "" : key.data();
    sqlite3_bind_text(upsert_, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    std::string error = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    // The statement must not keep pointing at the caller's buffer.
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        std::string line = "wildshot: could not save ";
        line.append(key);
        line += " to " + file_.string() + " (SQLite error: " + error +
                "); the new value is kept for this run only";
        say(line);
        return false;
    }
    entry.saved = true;
    return true;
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
    return fs::path(".") / "wildshot-data";
}

}  // namespace engine
