#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "animals/AnimalsModule.h"
#include "app/DemoScript.h"
#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "engine/io/GameConfig.h"
#include "engine/io/SceneLoader.h"
#include "game/GameSettings.h"
#include "heli/HeliModule.h"
#include "weapons/WeaponsModule.h"

namespace fuzz {

namespace {

struct ShippedSettings {
    engine::GameConfig config;
    GameSettings settings;
};

[[noreturn]] void giveUp(const std::string& why) {
    std::fprintf(stderr, "fuzz: %s\n", why.c_str());
    std::abort();
}

// Read once: each input gets a runtime of its own, but the settings are not under test.
const ShippedSettings& shipped() {
    static const ShippedSettings s = [] {
        ShippedSettings out;
        const std::filesystem::path root = engine::Assets::findRoot();
        auto configRead =
            engine::GameConfig::load(root / "config.json", engine::Assets::label("config.json"),
                                     out.config, kGameConfigSections);
        auto settingsRead = readGameSettings(out.config, out.settings);
        (void)configRead;
        (void)settingsRead;
        return out;
    }();
    return s;
}

// Made on first use and gone when the process ends, however many inputs ran.
class ScratchFolder {
public:
    ScratchFolder() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "wildshot-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) giveUp("cannot make a folder like " + pattern);
        root_ = pattern;
        std::error_code error;
        fs::copy(engine::Assets::findRoot(), assets(), fs::copy_options::recursive, error);
        if (error)
            giveUp("cannot copy the assets to " + assets().string() + ": " + error.message());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path assets() const { return root_ / "assets"; }

private:
    std::filesystem::path root_;
};

}  // namespace

void registerAllTypes() {
    // As the game registers them; weapons bring the game's, kit's and ad manager's types.
    engine::registerEngineTypes();
    registerWeaponsTypes();
    registerAnimalsTypes();
    registerHeliTypes();
    app::registerDemoTypes();
}

std::unique_ptr<engine::Runtime> gameRuntime(const std::filesystem::path& assetRoot) {
    registerAllTypes();
    engine::RuntimeOptions options;
    options.echoLog = false;
    auto runtime = std::make_unique<engine::Runtime>(options);
    engine::installEngineServices(*runtime);
    installGameServices(*runtime, shipped().settings);
    auto attached = engine::attachAssets(*runtime, assetRoot, shipped().config);
    (void)attached;
    // The scene reader is the last thing attachAssets adds, so it tells the whole went in.
    if (!runtime->service<engine::SceneLoader>())
        giveUp("the assets in " + assetRoot.string() + " do not load");
    return runtime;
}

const std::filesystem::path& scratchAssets() {
    static const ScratchFolder folder;
    static const std::filesystem::path assets = folder.assets();
    return assets;
}

}  // namespace fuzz
