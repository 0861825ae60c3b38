// The settings file (assets/config.json or --config FILE): the engine's keys and the
// sections the game's modules own (the ad network, the links), read as the game starts.

#include "FuzzSupport.h"
#include "engine/io/GameConfig.h"
#include "game/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::GameConfig config;
    auto parsed = engine::GameConfig::parse(fuzz::asText(data, size), "assets/config.json", config,
                                            kGameConfigSections);
    (void)parsed;
    // The sections are read whatever the engine made of the rest: a partly read config is
    // still one the game's readers must take or refuse cleanly.
    GameSettings settings;
    auto read = readGameSettings(config, settings);
    (void)read;
    return 0;
}
