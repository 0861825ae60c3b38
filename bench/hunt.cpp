// The hunting scene as shipped: one headless frame of a busy level (level 9 with the
// lions out: the biggest herds at once), and loading the scene. The process's peak
// memory after the runs is reported as the counter maxRssMB.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "animals/AnimalsModule.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/store/PrefsStore.h"
#include "game/GameScenes.h"
#include "game/GameSettings.h"
#include "game/LevelCatalog.h"
#include "game/PrefKeys.h"
#include "kit/FPSRigidBodyWalker.h"
#include "weapons/WeaponsModule.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A quiet runtime on the real assets, prefs in memory.
std::unique_ptr<engine::Runtime> huntRuntime(benchmark::State& state) {
    engine::RuntimeOptions o;
    o.echoLog = false;
    auto rt = std::make_unique<engine::Runtime>(o);
    engine::registerEngineTypes();
    engine::registerPhysicsTypes();
    registerWeaponsTypes();
    registerAnimalsTypes();
    engine::installEngineServices(*rt);
    if (!rt->service<engine::PhysicsWorld>()) engine::installPhysicsServices(*rt);
    if (auto e = attachShippedGame(*rt); !e.ok()) {
        state.SkipWithError(e.text().c_str());
        return nullptr;
    }
    installWeaponsServices(*rt);
    return rt;
}

double maxRssMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_HuntFrameLevel9WithLions(benchmark::State& state) {
    auto rt = huntRuntime(state);
    if (!rt) return;
    engine::Prefs::setInt(prefkeys::kLion, 1);
    if (applyLevelChoice(9)) return state.SkipWithError("no level 9");
    if (auto e = rt->scenes().loadNow(kHuntingSceneIndex); !e.ok())
        return state.SkipWithError(e.text().c_str());
    // Two seconds for the herds to land, as they have by the time a player looks.
    for (int i = 0; i < 120; ++i) rt->tick(kFrame);
    for (auto _ : state) rt->tick(kFrame);
    state.counters["maxRssMB"] = maxRssMB();
}
BENCHMARK(BM_HuntFrameLevel9WithLions)->Unit(benchmark::kMicrosecond);

// The player's ground probe alone, standing on the terrain among a level's herds (level
// 1's few, level 9's many: a query's cost still grows with what is in the world), and
// held 2 m up (in the air every probe the check has is cast, and none finds ground).
void BM_PlayerGroundedCheck(benchmark::State& state) {
    auto rt = huntRuntime(state);
    if (!rt) return;
    if (applyLevelChoice(static_cast<int>(state.range(0)))) return state.SkipWithError("no level");
    if (auto e = rt->scenes().loadNow(kHuntingSceneIndex); !e.ok())
        return state.SkipWithError(e.text().c_str());
    for (int i = 0; i < 120; ++i) rt->tick(kFrame);
    FPSRigidBodyWalker* walker = rt->world().findObjectOfType<FPSRigidBodyWalker>();
    if (!walker) return state.SkipWithError("no walker in the hunting scene");
    const bool inTheAir = state.range(1) != 0;
    if (inTheAir) walker->transform().translate({0, 2, 0}, engine::Space::World);
    if (walker->checkGrounded() == inTheAir)
        return state.SkipWithError(inTheAir ? "grounded 2 m up" : "not grounded on the terrain");
    for (auto _ : state) benchmark::DoNotOptimize(walker->checkGrounded());
}
BENCHMARK(BM_PlayerGroundedCheck)
    ->ArgNames({"level", "inTheAir"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({9, 0})
    ->Args({9, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_HuntSceneLoad(benchmark::State& state) {
    auto rt = huntRuntime(state);
    if (!rt) return;
    if (applyLevelChoice(1)) return state.SkipWithError("no level 1");
    for (auto _ : state) {
        if (auto e = rt->scenes().loadNow(kHuntingSceneIndex); !e.ok())
            return state.SkipWithError(e.text().c_str());
    }
    state.counters["maxRssMB"] = maxRssMB();
}
BENCHMARK(BM_HuntSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
