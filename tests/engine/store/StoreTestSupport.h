#pragma once
// Helpers for the store tests: a private folder per test, a logger whose lines are kept, and a
// plain SQLite connection standing in for "any other SQLite client".

#include "engine/platform/Log.h"
#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine::test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        const auto tag = std::to_string(std::random_device{}()) + "-" + std::to_string(++counter);
        path_ = fs::temp_directory_path() / ("wildshot-store-test-" + tag);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in `dir` whose name starts with `prefix`, sorted.
inline std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Another client of the same file, through the plain C API.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
        }
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (err ? err : "?");
        }
        sqlite3_free(err);
    }

    // First column of the first row of `sql` with `key` bound to ?1, as text; nullopt if no row.
    std::optional<std::string> text(const std::string& sql, std::string_view key = {}) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return std::nullopt;
        }
        if (sqlite3_bind_parameter_count(s) > 0) {
            sqlite3_bind_text(s, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                              SQLITE_TRANSIENT);
        }
        std::optional<std::string> out;
        if (sqlite3_step(s) == SQLITE_ROW) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out = p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)))
                    : std::string("NULL");
        }
        sqlite3_finalize(s);
        return out;
    }

    // The stored value of `key` as `typeof:value`, e.g. "integer:5", so tests see the type too.
    std::optional<std::string> row(std::string_view key) {
        return text("SELECT typeof(value) || ':' || value FROM prefs WHERE key = ?1", key);
    }

    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A private folder, a muted logger that keeps its lines, and the store path inside the folder.
class StoreTest : public ::testing::Test {
protected:
    void TearDown() override { PrefsStore::setCurrent(nullptr); }

    fs::path storeFile() const { return dir.path() / kPrefsFileName; }
    std::unique_ptr<PrefsStore> openStore() { return PrefsStore::open(storeFile(), &logger); }
    const std::vector<std::string>& lines() const { return capture.lines(); }

    TempDir dir;
    Logger logger{false};
    LogCapture capture{logger};
};

}  // namespace engine::test
