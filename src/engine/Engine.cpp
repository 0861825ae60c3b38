/*
 * Assembles a runtime in separate steps: component types are registered once per process, frame
 * services are installed per runtime, and assets are attached from a config. attachShippedAssets
 * only finds the root and reads the config, then hands over to attachAssets, which registers the
 * types itself but does not install the frame services.
 */
#include "engine/Engine.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/io/Reflect.h"
#include "engine/io/SceneLoader.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiModule.h"

namespace engine {

void registerEngineTypes() {
    // The static's initialiser runs once, on the first call, so later calls register nothing
    // again.
    static const bool done = [] {
        registerComponent<Transform>("Transform");
        registerPhysicsTypes();
        registerRenderTypes();
        registerAnimTypes();
        registerAudioTypes();
        ui::registerUiTypes();
        return true;
    }();
    (void)done;
}

void installEngineServices(Runtime& runtime) {
    // In frame order where they share a phase: the physics step in each fixed step, UI
    // events before updates, animation and audio after them, visibility after the late
    // updates.
    installPhysicsServices(runtime);
    ui::installUiServices(runtime);
    installAnimServices(runtime);
    installAudioServices(runtime);
    installRenderServices(runtime);
}

DataResult attachAssets(Runtime& runtime, const std::filesystem::path& assetRoot,
                        const GameConfig& config) {
    registerEngineTypes();
    Assets assets(assetRoot);
    std::string why;
    // Every step that can fail comes before the scene loader is added, so an error returns with no
    // scene source or build list set on the runtime.
    if (!assets.resolve(config.buildList, why))
        return config.namedFileError("buildList", config.buildList, why);
    std::vector<BuildEntry> entries;
    if (DataResult e = loadBuildList(assets, config.buildList, entries); !e.ok()) return e;
    auto inputFile = assets.resolve(config.input, why);
    if (!inputFile) return config.namedFileError("input", config.input, why);
    if (DataResult e = runtime.input().loadAxesFile(*inputFile, Assets::label(config.input));
        !e.ok())
        return e;
    runtime.input().setTouchControlsMode(config.touchControls);

    // The runtime takes ownership of the loader; the reference it returns is what the two calls
    // below point to.
    auto& loader = runtime.addService(std::make_unique<SceneLoader>(assets));
    SceneLoader::setCurrent(&loader);
    runtime.scenes().setSource(&loader);
    runtime.scenes().setBuildList(std::move(entries), Assets::label(config.buildList));
    runtime.time().fixedDeltaTime = config.fixedDeltaTime;
    runtime.platform().setScreenSize(config.screenSize);
    return std::nullopt;
}

DataResult attachShippedAssets(Runtime& runtime, std::span<const std::string_view> moduleSections) {
    const std::filesystem::path root = Assets::findRoot();
    GameConfig config;
    // A missing config.json is no error: the defaults of GameConfig are used. One that exists but
    // fails to load stops here.
    if (std::filesystem::exists(root / "config.json"))
        if (DataResult e = GameConfig::load(root / "config.json", Assets::label("config.json"),
                                            config, moduleSections);
            !e.ok())
            return e;
    return attachAssets(runtime, root, config);
}

}  // namespace engine
