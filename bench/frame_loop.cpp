// Frame loop overhead: 1,000 objects with 10 components each that do nothing in
// update(), one whole Runtime::tick, against a bare loop of the same 10,000
// virtual calls, side by side in one run.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/World.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kComponentsEach = 10;

class Idle : public engine::Component {
public:
    void update() override { benchmark::DoNotOptimize(this); }
};

// The same call without any engine around it.
struct Bare {
    virtual ~Bare() = default;
    virtual void update() { benchmark::DoNotOptimize(this); }
};

void BM_BareVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Bare>> items;
    for (int i = 0; i < kObjects * kComponentsEach; ++i) items.push_back(std::make_unique<Bare>());
    for (auto _ : state)
        for (auto& b : items) b->update();
}

void BM_Tick(benchmark::State& state) {
    engine::RuntimeOptions quiet;
    quiet.echoLog = false;
    engine::Runtime rt(quiet);
    engine::installEngineServices(rt);
    for (int i = 0; i < kObjects; ++i) {
        engine::SceneObject& o = rt.world().createObject("o");
        for (int c = 0; c < kComponentsEach; ++c) o.addComponent<Idle>();
    }
    rt.tick(1.0 / 60);  // starts everything
    for (auto _ : state) rt.tick(1.0 / 60);
}

}  // namespace

BENCHMARK(BM_BareVirtualCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
