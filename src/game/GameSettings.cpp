/*
 * Turns the settings file into running services in two steps: reading, which can fail, and
 * installing, which reports nothing. attachShippedGame chains them and attaches the assets last,
 * so a bad setting returns before the runtime is touched, while an asset error leaves the services
 * installed.
 */
#include "game/GameSettings.h"

#include <filesystem>
#include <memory>

#include "ads/AdsModule.h"
#include "engine/Engine.h"
#include "engine/io/Assets.h"
#include "game/GameModule.h"

engine::DataResult readGameSettings(const engine::GameConfig& config, GameSettings& out) {
    GameSettings s;
    if (engine::DataResult e = ads::parseAdConfig(config, s.ads); !e.ok()) return e;
    if (const engine::ConfigSection* links = config.moduleSection("links"))
        if (engine::DataResult e = GameLinks::parse(*links, s.links); !e.ok()) return e;
    // Reached only when both sections have passed, so good ads followed by a bad link change
    // nothing.
    out = s;
    return std::nullopt;
}

void installGameServices(engine::Runtime& runtime, const GameSettings& settings) {
    installGameRules(runtime);
    ads::installAdNetwork(runtime, settings.ads);
    // A runtime that already has GameLinks keeps them, and settings.links is then ignored.
    if (!runtime.service<GameLinks>())
        runtime.addService(std::make_unique<GameLinks>(settings.links));
}

engine::DataResult attachShippedGame(engine::Runtime& runtime) {
    const std::filesystem::path root = engine::Assets::findRoot();
    engine::GameConfig config;
    // No file is not an error: the config stays as constructed.
    if (std::filesystem::exists(root / "config.json"))
        if (engine::DataResult e =
                engine::GameConfig::load(root / "config.json", engine::Assets::label("config.json"),
                                         config, kGameConfigSections);
            !e.ok())
            return e;
    GameSettings settings;
    if (engine::DataResult e = readGameSettings(config, settings); !e.ok()) return e;
    installGameServices(runtime, settings);
    return engine::attachAssets(runtime, root, config);
}
