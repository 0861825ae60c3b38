// Particle effects headless: 100 systems of 100 live particles each (a busy fight's
// smoke, dust and puffs at once). One whole Runtime::tick with them, the simulation
// alone, and the camera-facing quads the renderer builds from them each frame (the
// CPU side of drawing; no window is opened).

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "backend/ParticleBatch.h"
#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

namespace {

constexpr int kSystems = 100;
constexpr int kParticlesEach = 100;
constexpr double kFrame = 1.0 / 60;

std::unique_ptr<engine::Runtime> makeScene() {
    engine::RuntimeOptions quiet;
    quiet.echoLog = false;
    auto rt = std::make_unique<engine::Runtime>(quiet);
    engine::installEngineServices(*rt);
    for (int i = 0; i < kSystems; ++i) {
        engine::SceneObject& o = rt->world().createObject("fx");
        o.transform().setPosition(
            {static_cast<float>(i % 10) * 5, 0, static_cast<float>(i / 10) * 5});
        auto& ps = o.addComponent<engine::ParticleSystem>();
        ps.maxParticles = kParticlesEach;
        ps.seed = i + 1;
        // A life of 2 s at 50 a second keeps the pool full once it has filled.
        ps.lifetime = 2;
        ps.emissionRate = kParticlesEach / ps.lifetime;
        ps.burstOnStart = kParticlesEach;
        ps.spreadAngle = 35;
        ps.startSpeed = 2;
        ps.gravityFactor = -0.1f;
        ps.drag = 1.5f;
        ps.startSize = 0.3f;
        ps.endSize = 1.2f;
    }
    rt->tick(kFrame);  // starts everything: every pool full from here on
    return rt;
}

std::vector<engine::ParticleSystem*> systemsOf(engine::Runtime& rt) {
    return rt.world().findObjectsOfType<engine::ParticleSystem>();
}

void countLive(benchmark::State& state, engine::Runtime& rt) {
    int live = 0;
    for (engine::ParticleSystem* ps : systemsOf(rt)) live += ps->particleCount();
    state.counters["particles"] = live;
}

void BM_TickWithParticles(benchmark::State& state) {
    auto rt = makeScene();
    for (auto _ : state) rt->tick(kFrame);
    countLive(state, *rt);
}

void BM_SimulateOnly(benchmark::State& state) {
    auto rt = makeScene();
    const auto systems = systemsOf(*rt);
    for (auto _ : state)
        for (engine::ParticleSystem* ps : systems) ps->simulate(static_cast<float>(kFrame));
    countLive(state, *rt);
}

void BM_BuildQuads(benchmark::State& state) {
    auto rt = makeScene();
    const auto systems = systemsOf(*rt);
    const backend::Billboard view{{1, 0, 0}, {0, 1, 0}, {25, 2, -20}};
    std::vector<backend::ParticleVertex> vertices;
    std::vector<std::pair<float, std::uint32_t>> order;
    for (auto _ : state)
        for (engine::ParticleSystem* ps : systems) {
            backend::buildParticleQuads(*ps, view, vertices, order);
            benchmark::DoNotOptimize(vertices.data());
        }
    countLive(state, *rt);
}

}  // namespace

BENCHMARK(BM_TickWithParticles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
