// Frame loop overhead: 1,000 objects with 10 components each that do nothing in
// update(), one whole Runtime::tick, against a bare loop making the same 10,000
// virtual calls on the same components, side by side in one run. The ratio of the
// two is the loop's overhead. A loop over freshly packed 8-byte objects is shown
// too: it mostly measures how densely memory is laid out, not the loop.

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

std::unique_ptr<engine::Runtime> makeScene() {
    engine::RuntimeOptions quiet;
    quiet.echoLog = false;
    auto rt = std::make_unique<engine::Runtime>(quiet);
    engine::installEngineServices(*rt);
    for (int i = 0; i < kObjects; ++i) {
        engine::SceneObject& o = rt->world().createObject("o");
        for (int c = 0; c < kComponentsEach; ++c) o.addComponent<Idle>();
    }
    rt->tick(1.0 / 60);  // starts everything
    return rt;
}

void BM_SameCallsBare(benchmark::State& state) {
    auto rt = makeScene();
    std::vector<engine::Component*> calls;
    for (const auto& o : rt->world().objects())
        for (Idle* c : o->getComponents<Idle>()) calls.push_back(c);
    for (auto _ : state)
        for (engine::Component* c : calls) c->update();
}

void BM_Tick(benchmark::State& state) {
    auto rt = makeScene();
    for (auto _ : state) rt->tick(1.0 / 60);
}

}  // namespace

BENCHMARK(BM_BareVirtualCalls)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SameCallsBare)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
