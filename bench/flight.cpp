// The helicopter's speed figures, on the flight scene as shipped:
// - one fixed step of the whole helicopter hovering 10 m over the valley (every flight-model
//   component and the physics step over the terrain), beside a bare Bullet step of one
//   box hovering over a height field of the same heights, in the same run;
// - heap allocations per fixed step once the first second has passed (counted by this
//   program's own operator new);
// - the autopilot's whole flight, headless, as times faster than real time.
// Run by hand in a Release build:
//   bench_flight --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "BareHeightField.h"
#include "autoplay/Autoplay.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Terrain.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/GameModule.h"
#include "game/GameSettings.h"
#include "heli/EngineController.h"
#include "heli/FlightControlsPhysicsController.h"
#include "heli/FlightControlsPositionController.h"
#include "heli/FuelController.h"
#include "heli/HeliModule.h"

// Every allocation of the process is counted, so that a step that allocates shows.
namespace {
std::atomic<long long> gAllocations{0};
}
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace sim = Kestrel::HelicopterSimulation;
constexpr float kStep = 0.02f;
constexpr float kHover = 10;  // m above the pad

std::unique_ptr<engine::Runtime> flightRuntime(benchmark::State& state) {
    engine::RuntimeOptions o;
    o.echoLog = false;
    auto rt = std::make_unique<engine::Runtime>(o);
    engine::registerEngineTypes();
    registerHeliTypes();
    registerGameTypes();  // the flight scene's pause panel
    engine::installEngineServices(*rt);
    if (auto e = attachShippedGame(*rt); !e.ok()) {
        state.SkipWithError(e.text().c_str());
        return nullptr;
    }
    if (auto e = rt->scenes().loadNow("flight"); !e.ok()) {
        state.SkipWithError(e.text().c_str());
        return nullptr;
    }
    return rt;
}

// 10 m above the valley floor, 200 m north of the pad: flight over the terrain (over the
// pad the ray would meet the pad's box instead).
engine::Vec3 hoverSpot(engine::Runtime& rt) {
    const engine::Terrain* terrain = rt.world().findObjectOfType<engine::Terrain>();
    const engine::Vec3 pad = rt.world().find("Helicopter")->transform().position();
    engine::Vec3 spot = pad + engine::Vec3{0, 0, 200};
    spot.y = terrain->sampleHeight(spot) + 1.25f + kHover;  // the skids 10 m up
    return spot;
}

// The helicopter put back into a steady hover: engine and lift at what holding 10 m
// takes, controls centred but for the collective and the pedals' trim, and the tanks
// as full as the scene starts them. Without the refill a long run burns them dry, the
// engine stops, the helicopter falls onto the terrain and the figure measures contacts.
struct Hover {
    engine::SceneObject* heli = nullptr;
    engine::RigidBody* body = nullptr;
    sim::FlightControlsPhysicsController* model = nullptr;
    sim::FlightControlsPositionController* controls = nullptr;
    sim::FuelController* fuel = nullptr;
    std::vector<float> startFuelLb;
    engine::Vec3 spot;

    explicit Hover(engine::Runtime& rt) {
        heli = rt.world().find("Helicopter");
        body = heli->getComponent<engine::RigidBody>();
        model = heli->getComponent<sim::FlightControlsPhysicsController>();
        controls = heli->getComponent<sim::FlightControlsPositionController>();
        fuel = heli->getComponent<sim::FuelController>();
        for (const auto& tank : fuel->fuelTanks) startFuelLb.push_back(tank.fuelQuantity);
        spot = hoverSpot(rt);
    }
    void reset() {
        for (std::size_t i = 0; i < startFuelLb.size(); ++i)
            fuel->fuelTanks[i].fuelQuantity = startFuelLb[i];
        heli->transform().setPosition(spot);
        heli->transform().setRotation({});
        body->setVelocity({});
        body->setAngularVelocity({});
        heli->getComponent<sim::EngineController>()->actualEngineSpeed = 100;
        const float weight = body->mass * 9.81f;
        model->actualLift = weight;
        controls->collectivePosition =
            2 * (weight - model->minimumLift) / (model->maximumLift - model->minimumLift) - 1;
        controls->cyclicXPosition = controls->cyclicYPosition = 0;
        controls->pedalsPosition = -0.02f;
    }
};

void BM_HelicopterFixedStep(benchmark::State& state) {
    auto rt = flightRuntime(state);
    if (!rt) return;
    rt->tick(kStep);  // everything started
    Hover hover(*rt);
    hover.reset();
    for (int i = 0; i < 50; ++i) rt->fixedStepOnly();  // the first second
    hover.reset();
    rt->fixedStepOnly();
    // Allocations are counted per step; the step after a put-back is left out of
    // allocsPerStep (moving a body by hand is a teleport, which flight never does) and
    // reported on its own.
    long long steps = 0, counted = 0, allocations = 0, afterPutBack = 0, putBacks = 0;
    bool putBack = false;
    for (auto _ : state) {
        const long long a = gAllocations.load();
        rt->fixedStepOnly();
        const long long made = gAllocations.load() - a;
        if (putBack) {
            afterPutBack += made;
        } else {
            allocations += made;
            ++counted;
        }
        putBack = false;
        // Every 5 s it is put back, so that it never drifts off or lands.
        if (++steps % 250 == 0) {
            state.PauseTiming();
            hover.reset();
            putBack = true;
            ++putBacks;
            state.ResumeTiming();
        }
    }
    state.counters["allocsPerStep"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1LL, counted));
    state.counters["allocsAfterPutBack"] =
        static_cast<double>(afterPutBack) / static_cast<double>(std::max(1LL, putBacks));
}
BENCHMARK(BM_HelicopterFixedStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletBoxOverTheSameTerrain(benchmark::State& state) {
    auto rt = flightRuntime(state);
    if (!rt) return;
    rt->tick(kStep);
    const engine::Terrain* terrain = rt->world().findObjectOfType<engine::Terrain>();
    const engine::TerrainGrid& g = terrain->grid();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    BareHeightField field(g, terrain->transform().position(), false);
    world.addCollisionObject(&field.object, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // The helicopter's size and weight, where it hovers, held up against gravity.
    btBoxShape box(btVector3(1.2f, 1.3f, 2.2f));
    const float mass = 2340;
    btVector3 inertia;
    box.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &box, inertia);
    const engine::Vec3 spot = hoverSpot(*rt);
    info.m_startWorldTransform.setOrigin(btVector3(spot.x, spot.y, spot.z));
    btRigidBody body(info);
    body.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body);
    body.setGravity(btVector3(0, 0, 0));  // after joining: the world hands out its own
    for (int i = 0; i < 50; ++i) world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
    world.removeRigidBody(&body);
    world.removeCollisionObject(&field.object);
}
BENCHMARK(BM_BareBulletBoxOverTheSameTerrain)->Unit(benchmark::kMicrosecond);

// The whole autopilot flight at the default 60 frames a second, from load to landing.
void BM_AutopilotFlight(benchmark::State& state) {
    double flown = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = flightRuntime(state);
        if (!rt) return;
        autoplay::attachAutoplay(*rt, "flight");
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        long long frames = 0;
        while (!rt->quitRequested() && frames < 60 * 900) {
            rt->tick(1.0 / 60);
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        flown += static_cast<double>(frames) / 60;
        if (rt->platform().exitCode() != 0) state.SkipWithError("the autopilot missed a phase");
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["flightSeconds"] = flown / static_cast<double>(state.iterations());
    state.counters["timesRealTime"] = wall > 0 ? flown / wall : 0;
}
BENCHMARK(BM_AutopilotFlight)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
