// The hunting scene as shipped: one headless frame of a busy level (level 9 with the
// lions out: the biggest herds at once), the same with every animal running (its own
// herd of 75, and 300 with more lions put in from the prefab), and loading the scene.
// The process's peak memory after the runs is reported as the counter maxRssMB.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <memory>

#include "animals/AnimalsModule.h"
#include "animals/stag_AI.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/io/Prefab.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/store/PrefsStore.h"
#include "game/GameScenes.h"
#include "game/GameSettings.h"
#include "game/LevelCatalog.h"
#include "game/PrefKeys.h"
#include "game/gamecontroller.h"
#include "kit/FPSPlayer.h"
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

// Arg: lions put in beside level 9's own 75 animals. Every animal has been hit once, so
// it runs at the player from any distance; the player walks a circle of 100 m round
// the herds at 6 m/s, faster than they run, so they chase and soon stay too far behind
// to stop and bite. Any bite on the way is healed, so the level never fails (a failed
// level stops time, and nothing would run).
void BM_HuntFrameLevel9AllRunning(benchmark::State& state) {
    auto rt = huntRuntime(state);
    if (!rt) return;
    engine::Prefs::setInt(prefkeys::kLion, 1);
    if (applyLevelChoice(9)) return state.SkipWithError("no level 9");
    if (auto e = rt->scenes().loadNow(kHuntingSceneIndex); !e.ok())
        return state.SkipWithError(e.text().c_str());
    engine::World& world = rt->world();
    auto* player = world.findObjectOfType<FPSPlayer>();
    if (!player) return state.SkipWithError("no player");
    engine::DataError error;
    const engine::Prefab lion = engine::loadPrefab("lion", error);
    if (!error.message.empty()) return state.SkipWithError(error.text().c_str());
    constexpr float kRadius = 100, kPlayerSpeed = 6;
    for (int i = 0; i < state.range(0); ++i) {
        const float a = float(i) * 2.399963f, r = 30 + float(i * 37 % 23);
        const engine::Vec3 at{r * std::sin(a), 4.2f, r * std::cos(a)};
        auto& extra = engine::instantiate(lion, at, engine::Quat());
        auto* ai = extra.getComponent<stag_AI>();
        ai->player = {engine::Ref<engine::SceneObject>(&player->sceneObject())};
        ai->playerDamage = player;
    }
    // The level wakes its herds on its first frame.
    rt->tick(kFrame);
    gamecontroller::isFire = true;
    auto animals = world.findObjectsOfType<stag_AI>();
    for (stag_AI* a : animals) a->firstshoot = 1;
    engine::Transform& walker = player->transform();
    double angle = 0;
    auto walk = [&] {
        player->hitPoints = 100;
        angle += kPlayerSpeed / kRadius * kFrame;
        const engine::Vec3 at = walker.position();
        walker.setPosition(
            {kRadius * float(std::sin(angle)), at.y, kRadius * float(std::cos(angle))});
    };
    // Two seconds for the herds to land and take up the chase.
    for (int i = 0; i < 120; ++i) {
        walk();
        rt->tick(kFrame);
    }
    for (auto _ : state) {
        walk();
        rt->tick(kFrame);
    }
    int running = 0;
    for (stag_AI* a : world.findObjectsOfType<stag_AI>())
        if (auto* anim = a->getComponent<engine::Animation>(); anim && anim->isPlaying("MR_Run"))
            ++running;
    state.counters["animals"] = double(animals.size());
    state.counters["running"] = running;
    state.counters["timeScale"] = engine::Time::timeScale();
    state.counters["hitPoints"] = player->hitPoints;
    gamecontroller::isFire = false;
}
BENCHMARK(BM_HuntFrameLevel9AllRunning)->Arg(0)->Arg(225)->Unit(benchmark::kMicrosecond);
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
