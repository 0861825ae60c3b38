// Saved-progress speed: setInt must be durable on a real disk in about 2 ms, and getInt is read
// every frame, so it must stay well under a microsecond.
//
// The store file goes in a fresh folder under the system temp folder, or under
// $WILDSHOT_BENCH_DIR when set. A folder in memory (tmpfs) makes the setInt figure
// meaningless; the result line is then labelled so.

#include "engine/platform/Log.h"
#include "engine/store/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <sys/vfs.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kKeyCount = 50;
constexpr long kTmpfsMagic = 0x01021994;

bool inMemoryFolder(const fs::path& p) {
    struct statfs info {};
    return statfs(p.c_str(), &info) == 0 && info.f_type == kTmpfsMagic;
}

fs::path benchRoot() {
    const char* env = std::getenv("WILDSHOT_BENCH_DIR");
    return env && *env ? fs::path(env) : fs::temp_directory_path();
}

// A fresh folder for one benchmark, removed when it ends.
class BenchDir {
public:
    BenchDir() {
        path_ = benchRoot() / ("wildshot-bench-prefs-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string keyName(int i) { return "level" + std::to_string(i) + "open"; }

std::unique_ptr<engine::PrefsStore> storeWithKeys(const fs::path& file, engine::Logger& log) {
    auto store = engine::PrefsStore::open(file, &log);
    for (int i = 0; i < kKeyCount; ++i) store->setInt(keyName(i), i);
    return store;
}

void BM_SetIntOnDisk(benchmark::State& state) {
    BenchDir dir;
    engine::Logger log;
    auto store = storeWithKeys(dir.path() / engine::kPrefsFileName, log);
    if (!store->onDisk()) {
        state.SkipWithError("store is not on disk");
        return;
    }
    if (inMemoryFolder(dir.path())) state.SetLabel("tmpfs, not a disk figure");
    std::int32_t value = 0;
    for (auto _ : state) {
        // A new value each time: an unchanged one would not reach the disk.
        if (!store->setInt("totalpoints", ++value)) state.SkipWithError("setInt failed");
    }
}
BENCHMARK(BM_SetIntOnDisk)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SetIntUnchanged(benchmark::State& state) {
    BenchDir dir;
    engine::Logger log;
    auto store = storeWithKeys(dir.path() / engine::kPrefsFileName, log);
    store->setInt("totalpoints", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store->setInt("totalpoints", 7));
}
BENCHMARK(BM_SetIntUnchanged)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
    BenchDir dir;
    engine::Logger log;
    auto store = storeWithKeys(dir.path() / engine::kPrefsFileName, log);
    std::array<std::string, kKeyCount> keys;
    for (int i = 0; i < kKeyCount; ++i) keys[i] = keyName(i);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetIntMissing(benchmark::State& state) {
    BenchDir dir;
    engine::Logger log;
    auto store = storeWithKeys(dir.path() / engine::kPrefsFileName, log);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("neverSavedKey"));
}
BENCHMARK(BM_GetIntMissing)->Repetitions(5)->ReportAggregatesOnly(true);

// Game start: open, check and load a store of the usual size.
void BM_OpenWith50Keys(benchmark::State& state) {
    BenchDir dir;
    engine::Logger log;
    const fs::path file = dir.path() / engine::kPrefsFileName;
    storeWithKeys(file, log);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PrefsStore::open(file, &log));
}
BENCHMARK(BM_OpenWith50Keys)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
