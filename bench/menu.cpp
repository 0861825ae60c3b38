// From launch to the menu and on to a level, as shipped:
// - the whole process, `wildshot --headless --scene 1 --frames 2`, from its start to its
//   exit once the menu has started and taken its first frame (the splash's six seconds
//   left out by starting at the menu scene, which is what the splash then loads);
// - the same in-process: reading and building the menu scene and its first frame;
// - a level button's way into the hunting scene: the menu torn down, the hunt loaded.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>

#include "animals/AnimalsModule.h"
#include "engine/Engine.h"
#include "engine/scene/Runtime.h"
#include "game/GameScenes.h"
#include "game/GameSettings.h"
#include "game/LevelCatalog.h"
#include "heli/HeliModule.h"
#include "weapons/WeaponsModule.h"

extern char** environ;

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<engine::Runtime> gameRuntime(benchmark::State& state) {
    engine::RuntimeOptions o;
    o.echoLog = false;
    auto rt = std::make_unique<engine::Runtime>(o);
    engine::registerEngineTypes();
    registerWeaponsTypes();
    registerAnimalsTypes();
    registerHeliTypes();
    engine::installEngineServices(*rt);
    if (auto e = attachShippedGame(*rt); !e.ok()) {
        state.SkipWithError(e.text().c_str());
        return nullptr;
    }
    installWeaponsServices(*rt);
    return rt;
}

void BM_ProcessStartToMenu(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / "wildshot-bench-menu";
    fs::create_directories(data);
    std::string exe = WILDSHOT_EXE;
    std::string args[] = {exe,        "--headless", "--scene",    "0",
                          "--frames", "2",          "--data-dir", data.string()};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                    args[5].data(), args[6].data(), args[7].data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv, environ) != 0)
            return state.SkipWithError("could not start wildshot");
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("wildshot did not exit 0");
    }
    posix_spawn_file_actions_destroy(&quiet);
    fs::remove_all(data);
}
BENCHMARK(BM_ProcessStartToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MenuSceneLoadAndFirstFrame(benchmark::State& state) {
    auto rt = gameRuntime(state);
    if (!rt) return;
    for (auto _ : state) {
        if (auto e = rt->scenes().loadNow(kMenuSceneIndex); !e.ok())
            return state.SkipWithError(e.text().c_str());
        rt->tick(kFrame);
    }
}
BENCHMARK(BM_MenuSceneLoadAndFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LevelButtonIntoTheHunt(benchmark::State& state) {
    auto rt = gameRuntime(state);
    if (!rt) return;
    for (auto _ : state) {
        state.PauseTiming();
        if (auto e = rt->scenes().loadNow(kMenuSceneIndex); !e.ok())
            return state.SkipWithError(e.text().c_str());
        rt->tick(kFrame);
        if (applyLevelChoice(1)) return state.SkipWithError("no level 1");
        state.ResumeTiming();
        if (auto e = rt->scenes().loadNow(kHuntingSceneIndex); !e.ok())
            return state.SkipWithError(e.text().c_str());
    }
}
BENCHMARK(BM_LevelButtonIntoTheHunt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
