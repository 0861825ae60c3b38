// Loading a 1,000-object scene file with prefabs: read, checked and created.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/io/Reflect.h"
#include "engine/io/SceneLoader.h"
#include "engine/scene/World.h"

namespace {

namespace fs = std::filesystem;

class Wanderer : public engine::Component {
public:
    float speed = 1;
    int hits = 0;
    engine::Vec3 home;
    engine::Ref<engine::Transform> target;
    // These names are the keys the JSON below uses under "fields" and "overrides", so a rename
    // here needs the same change in writeAssets.
    static void reflect(engine::Reflector<Wanderer>& r) {
        r.field("speed", &Wanderer::speed)
            .field("hits", &Wanderer::hits)
            .field("home", &Wanderer::home)
            .field("target", &Wanderer::target);
    }
};

// A scene of 1,000 objects: 400 placed prefabs of two objects each, 200 plain ones.
fs::path writeAssets() {
    const fs::path root = fs::temp_directory_path() / "wildshot-bench-assets";
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    // Each ofstream here is a temporary that closes at the end of its statement, so the text is in
    // the file before the loader opens it.
    std::ofstream(root / "prefabs/walker.json")
        << R"({"name": "Walker", "components": [{"type": "Wanderer", "fields": {"speed": 2, "target": {"ref": "head"}}}],
              "children": [{"id": "head", "name": "Head", "transform": {"position": [0, 1.5, 0]}}]})";
    // The player comes first, so each later entry can open with a comma. The objects add up to 1 +
    // 400 * 2 + 199 = 1,000.
    std::string scene = R"({"name": "bench", "objects": [{"id": "player", "name": "Player"})";
    // The walkers stand on a 20 by 20 grid: i = 45 gives x = 45 % 20 = 5 and z = 45 / 20 = 2.
    for (int i = 0; i < 400; ++i)
        scene += R"(, {"prefab": "walker", "id": "w)" + std::to_string(i) +
                 R"(", "transform": {"position": [)" + std::to_string(i % 20) + ", 0, " +
                 std::to_string(i / 20) +
                 R"(]}, "overrides": {"Wanderer": {"hits": 3, "home": [1, 2, 3]}}})";
    // The rocks have no id of their own, and each names the player's id as its target.
    for (int i = 0; i < 199; ++i)
        scene += R"(, {"name": "rock", "transform": {"position": [1, 0, 1], "rotation": [0, 45, 0]},
                     "components": [{"type": "Wanderer", "fields": {"target": {"ref": "player"}}}]})";
    scene += "]}";
    std::ofstream(root / "scenes/bench.json") << scene;
    std::ofstream(root / "scenes/build.json")
        << R"({"scenes": [{"index": 0, "name": "bench", "file": "scenes/bench.json"}]})";
    std::ofstream(root / "input.json") << R"({"axes": []})";
    return root;
}

void BM_LoadThousandObjectScene(benchmark::State& state) {
    // The library may call this function several times; the static initialiser registers the type
    // on the first call only.
    static bool reg = (engine::registerComponent<Wanderer>("Wanderer"), true);
    (void)reg;
    const fs::path root = writeAssets();
    engine::RuntimeOptions quiet;
    quiet.echoLog = false;
    engine::Runtime rt(quiet);
    engine::installEngineServices(rt);
    if (auto e = engine::attachAssets(rt, root, engine::GameConfig{}); !e.ok()) {
        state.SkipWithError(e.text().c_str());
        return;
    }
    // Only this loop is timed, so writing and attaching the files stay out of the result. Index 0
    // is the entry in build.json.
    for (auto _ : state) {
        if (auto e = rt.scenes().loadNow(0); !e.ok()) {
            state.SkipWithError(e.text().c_str());
            return;
        }
    }
    state.counters["objects"] = static_cast<double>(rt.world().objects().size());
}

}  // namespace

BENCHMARK(BM_LoadThousandObjectScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
