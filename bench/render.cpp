// Frame time of the desktop front end on a busy outdoor scene at 1280 x 720 with
// vsync off: a generated terrain, 150 running animals, 120 trees, vehicles, a scope
// camera drawing into a texture with its own canvas, and a HUD. Run it where a window
// can open; under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 it measures Mesa's software
// renderer. --screenshot=PREFIX writes each scene's picture once before measuring, as
// PREFIX.busy.png, PREFIX.hunt.png and PREFIX.flight0.png / .flight4.png.
// The flight scene runs as shipped with 0 and with 4 extra cameras drawing into
// 256 x 256 textures, as the cockpit displays will: two show the ground ahead and below
// (the terrain map), two show a page of instruments (a canvas and nothing else).
// llvmpipe spreads its work over threads: pin their number (LP_NUM_THREADS) and the
// cores (taskset) so that runs on one machine compare.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "animals/AnimalsModule.h"
#include "backend/DesktopBackend.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/io/Assets.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/GameSettings.h"
#include "game/LevelCatalog.h"
#include "game/PrefKeys.h"
#include "heli/HeliModule.h"
#include "weapons/WeaponsModule.h"

namespace {

std::string gScreenshot;

engine::ui::RectTransform& uiChild(engine::World& w, const char* name, engine::Transform& parent,
                                   engine::Vec2 at, engine::Vec2 size) {
    engine::SceneObject& o =
        w.createObject(name, &parent, &engine::componentType<engine::ui::RectTransform>());
    auto& rt = static_cast<engine::ui::RectTransform&>(o.transform());
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = size;
    rt.setAnchoredPosition(at);
    return rt;
}

void buildScene(engine::Runtime& rt) {
    engine::World& w = rt.world();
    const char* animals[] = {"stag", "lion", "bear", "wolf", "boar", "elephant", "zebra", "rhino"};
    engine::SceneObject& ground = w.createObject("Terrain");
    auto& terrain = ground.addComponent<engine::Terrain>();
    terrain.resolution = 257;
    terrain.size = {512, 60, 512};
    terrain.seaLevel = 8;
    ground.transform().setPosition({-256, 0, -256});

    engine::SceneObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>().farClipPlane = 800;
    cam.transform().setPosition({0, terrain.sampleHeight({0, 0, -120}) + 25, -120});
    cam.transform().setRotation(engine::Quat::euler(12, 0, 0));

    engine::SceneObject& sun = w.createObject("Sun");
    auto& light = sun.addComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    sun.transform().setRotation(engine::Quat::euler(45, 30, 0));

    // A fixed pattern rather than random numbers, so every run draws the same picture.
    for (int i = 0; i < 150; ++i) {
        const float x = static_cast<float>((i * 37) % 200 - 100);
        const float z = static_cast<float>((i * 53) % 180 - 60);
        engine::SceneObject& a = w.createObject(std::string("Animal ") + std::to_string(i));
        auto& mr = a.addComponent<engine::MeshRenderer>();
        mr.shape = engine::MeshShape::Mesh;
        mr.mesh = animals[i % 8];
        mr.color = {0.55f + 0.05f * static_cast<float>(i % 5), 0.42f, 0.28f, 1};
        auto& anim = a.addComponent<engine::Animation>();
        anim.clips = {{"run", 0.8f, engine::WrapMode::Loop, 1}};
        anim.clip = "run";
        const float y = terrain.sampleHeight({x, 0, z});
        a.transform().setPosition({x, y + 1.5f, z});
        a.transform().setRotation(engine::Quat::euler(0, static_cast<float>(i * 47 % 360), 0));
        a.transform().setLocalScale({3, 3, 3});
    }
    for (int i = 0; i < 120; ++i) {
        const float x = static_cast<float>((i * 71) % 400 - 200);
        const float z = static_cast<float>((i * 29) % 300 - 40);
        engine::SceneObject& t = w.createObject("Tree");
        auto& mr = t.addComponent<engine::MeshRenderer>();
        mr.shape = engine::MeshShape::Mesh;
        mr.mesh = i % 3 ? "pine" : "tree";
        t.transform().setPosition({x, terrain.sampleHeight({x, 0, z}) + 4, z});
        t.transform().setLocalScale({6, 8, 6});
    }
    for (const char* v : {"jeep", "tank", "helicopter"}) {
        engine::SceneObject& o = w.createObject(v);
        auto& mr = o.addComponent<engine::MeshRenderer>();
        mr.shape = engine::MeshShape::Mesh;
        mr.mesh = v;
        mr.color = {0.35f, 0.42f, 0.3f, 1};
        const float x = v[0] == 'j' ? -12.0f : (v[0] == 't' ? 12.0f : 0.0f);
        o.transform().setPosition(
            {x, terrain.sampleHeight({x, 0, -80}) + (v[0] == 'h' ? 12.0f : 2.0f), -80});
        o.transform().setLocalScale({5, 4, 7});
    }

    // The scope: a second camera drawing into a texture, with a canvas of its own.
    engine::SceneObject& scope = w.createObject("Scope Camera", &cam.transform());
    auto& sc = scope.addComponent<engine::Camera>();
    sc.fieldOfView = 10;
    sc.targetTexture = std::make_shared<engine::RenderTexture>(256, 256);
    engine::SceneObject& reticle =
        w.createObject("Reticle", nullptr, &engine::componentType<engine::ui::RectTransform>());
    auto& rc = reticle.addComponent<engine::ui::Canvas>();
    rc.renderMode = engine::ui::RenderMode::CameraTexture;
    rc.cameraName = "Scope Camera";
    rc.textureSize = {256, 256};
    uiChild(w, "Line", reticle.transform(), {0, 127}, {256, 2})
        .sceneObject()
        .addComponent<engine::ui::Image>()
        .color = engine::Color::black();

    engine::SceneObject& hud =
        w.createObject("HUD", nullptr, &engine::componentType<engine::ui::RectTransform>());
    hud.addComponent<engine::ui::Canvas>();
    for (int i = 0; i < 10; ++i) {
        auto& t = uiChild(w, "Label", hud.transform(), {20, 640 - 30.0f * static_cast<float>(i)},
                          {300, 28})
                      .sceneObject()
                      .addComponent<engine::ui::Text>();
        t.text = "Stag  " + std::to_string(i * 125) + " m";
        t.fontSize = 18;
        auto& img = uiChild(w, "Icon", hud.transform(), {1200, 640 - 30.0f * static_cast<float>(i)},
                            {24, 24})
                        .sceneObject()
                        .addComponent<engine::ui::Image>();
        img.color = {1, 0.8f, 0.1f, 0.9f};
    }
}

// A window with vsync, sound and pointer capture off; null (and the run skipped) when
// none can open.
std::unique_ptr<backend::DesktopBackend> openBenchWindow(benchmark::State& state) {
    backend::BackendOptions bo;
    bo.vsync = false;
    bo.sound = false;
    bo.capturePointer = false;
    std::string why;
    auto window = backend::DesktopBackend::open(bo, why);
    if (!window) state.SkipWithError(why.c_str());
    return window;
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Whole frames (events, simulation, drawing) at 60 frames per second of game time; the
// median goes into the report beside Google Benchmark's mean. cpu_all_ms is the CPU time
// of every thread (llvmpipe's too) per frame: on a busy machine it moves less than the
// wall clock, so it tells a change in work from a neighbour's load.
// Three frames first put the terrain mesh and the first uploads out of the way; the
// last of them is the --screenshot picture PREFIX.NAME.png.
void measureFrames(benchmark::State& state, backend::DesktopBackend& window, engine::Runtime& rt,
                   const std::string& name) {
    for (int i = 0; i < 3; ++i) {
        window.pumpEvents(rt);
        if (i == 2 && !gScreenshot.empty())
            window.requestScreenshot(gScreenshot + "." + name + ".png");
        rt.tick(1.0 / 60.0);
    }
    std::vector<double> frames;
    const double cpu0 = processCpuMs();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        window.pumpEvents(rt);
        rt.tick(1.0 / 60.0);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    const double cpu = processCpuMs() - cpu0;
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["cpu_all_ms"] = cpu / static_cast<double>(frames.size());
    }
    // What the last frame drew: the screen's ground triangles, and those of every display.
    state.counters["ground_tris"] = static_cast<double>(window.screenPass().terrainTriangles);
    state.counters["display_ground_tris"] =
        static_cast<double>(window.displayPasses().terrainTriangles);
    state.counters["draws"] =
        static_cast<double>(window.screenPass().draws + window.displayPasses().draws);
    state.SetLabel(window.rendererName());
    window.detach(rt);
}

void BM_RenderBusyScene(benchmark::State& state) {
    auto window = openBenchWindow(state);
    if (!window) return;
    engine::RuntimeOptions ro;
    ro.echoLog = false;
    engine::Runtime rt(ro);
    engine::registerEngineTypes();
    engine::registerPhysicsTypes();
    engine::installEngineServices(rt);
    window->attach(rt);
    buildScene(rt);
    measureFrames(state, *window, rt, "busy");
}
// The hunting scene at level 9 (its largest herd, and the lions shown), as a player
// sees it at the start of the level.
void BM_RenderHuntLevel9(benchmark::State& state) {
    auto window = openBenchWindow(state);
    if (!window) return;
    engine::RuntimeOptions ro;
    ro.echoLog = false;
    engine::Runtime rt(ro);
    registerWeaponsTypes();
    registerAnimalsTypes();
    engine::installEngineServices(rt);
    installWeaponsServices(rt);
    if (auto e = engine::attachAssets(rt, engine::Assets::findRoot(), engine::GameConfig{});
        !e.ok()) {
        state.SkipWithError(e.text().c_str());
        return;
    }
    window->attach(rt);
    engine::Prefs::setInt(prefkeys::kLion, 1);
    if (applyLevelChoice(9) || !rt.scenes().loadNow(2).ok()) {
        state.SkipWithError("the hunting scene did not load");
        return;
    }
    measureFrames(state, *window, rt, "hunt");
}

// The flight scene's ground layer, and the layer display pages are put on.
constexpr int kTerrainLayer = 8;
constexpr int kUiLayer = 5;

// One cockpit display: a camera on the helicopter drawing into a 256 x 256 texture, with
// a page of readouts over it. A map display looks at the ground ahead and below; an
// instrument page shows only its canvas. With masks, each camera's culling mask says so
// (the map only the ground, the page only the page); without, both draw everything.
void addCockpitDisplay(engine::World& w, engine::Transform& helicopter, int index, bool masks) {
    const bool map = index % 2 == 0;
    const std::string name = "Display Camera " + std::to_string(index);
    engine::SceneObject& o = w.createObject(name, &helicopter);
    auto& cam = o.addComponent<engine::Camera>();
    cam.targetTexture = std::make_shared<engine::RenderTexture>(256, 256);
    cam.farClipPlane = 3000;
    cam.backgroundColor = {0.02f, 0.03f, 0.02f, 1};
    if (map) {
        cam.fieldOfView = 50 + 10.0f * static_cast<float>(index);
        o.transform().setLocalPosition({0, 2, 0});
        o.transform().setLocalRotation(
            engine::Quat::euler(35.0f + 20.0f * static_cast<float>(index), 0, 0));
    }
    engine::SceneObject& page = w.createObject((name + " Page").c_str(), nullptr,
                                               &engine::componentType<engine::ui::RectTransform>());
    auto& canvas = page.addComponent<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::RenderMode::CameraTexture;
    canvas.cameraName = name;
    canvas.textureSize = {256, 256};
    if (masks) {
        page.setLayer(kUiLayer);
        cam.cullingMask = (1 << kUiLayer) | (map ? 1 << kTerrainLayer : 0);
    }
    for (int i = 0; i < 6; ++i) {
        const float y = 220 - 36.0f * static_cast<float>(i);
        auto& t = uiChild(w, "Readout", page.transform(), {12, y}, {160, 24})
                      .sceneObject()
                      .addComponent<engine::ui::Text>();
        t.text = "ALT " + std::to_string(100 + 37 * i) + " ft";
        t.fontSize = 16;
        uiChild(w, "Bar", page.transform(), {180, y}, {60.0f - 7.0f * static_cast<float>(i), 18})
            .sceneObject()
            .addComponent<engine::ui::Image>()
            .color = {0.2f, 0.9f, 0.3f, 1};
    }
}

// The flight scene as shipped, seen by its chase camera at the start, plus cockpit
// displays.
void BM_RenderFlight(benchmark::State& state) {
    auto window = openBenchWindow(state);
    if (!window) return;
    engine::RuntimeOptions ro;
    ro.echoLog = false;
    engine::Runtime rt(ro);
    engine::registerEngineTypes();
    registerHeliTypes();
    registerGameTypes();
    engine::installEngineServices(rt);
    if (auto e = attachShippedGame(rt); !e.ok()) {
        state.SkipWithError(e.text().c_str());
        return;
    }
    window->attach(rt);
    if (auto e = rt.scenes().loadNow("flight"); !e.ok()) {
        state.SkipWithError(e.text().c_str());
        return;
    }
    engine::World& w = rt.world();
    engine::SceneObject* heli = w.find("Helicopter");
    if (!heli) {
        state.SkipWithError("the flight scene has no Helicopter");
        return;
    }
    const auto extra = static_cast<int>(state.range(0));
    for (int i = 0; i < extra; ++i) addCockpitDisplay(w, heli->transform(), i, state.range(1) != 0);
    measureFrames(state, *window, rt, "flight" + std::to_string(extra));
}

// Arguments: extra displays, whether their culling masks are set.
BENCHMARK(BM_RenderFlight)
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK(BM_RenderHuntLevel9)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RenderBusyScene)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screenshot=", 13) == 0)
            gScreenshot = argv[i] + 13;
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
