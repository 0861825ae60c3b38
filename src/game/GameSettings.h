#pragma once
// What the game takes from its settings file beyond the engine's keys: the ad network's
// section ("ads") and the menu's addresses ("links"), and the runtime services made from
// them. The app, the tests and the benchmarks of the shipped game all start this way.

#include <array>
#include <string_view>

#include "ads/AdConfig.h"
#include "engine/core/Error.h"
#include "engine/io/GameConfig.h"
#include "engine/scene/Runtime.h"
#include "game/GameLinks.h"

// The top-level keys of config.json the game's modules own; the engine lets only these
// through besides its own. "flight" is the helicopter's (read where the helicopter is known).
inline constexpr std::array<std::string_view, 3> kGameConfigSections{"ads", "links", "flight"};

struct GameSettings {
    ads::AdConfig ads;
    GameLinks links;
};

// Reads and checks the game's sections of a parsed settings file (defaults for the ones
// it leaves out). Errors name the file and JSON path; `out` is unchanged then.
[[nodiscard]] engine::DataResult readGameSettings(const engine::GameConfig& config,
                                                  GameSettings& out);

// The game's rules (installGameRules), the ad network and the links, as services of the
// runtime. Install after the engine's services: the network's frame comes after the event
// system's. The kill rules sit a module above: add installWeaponsServices for them.
void installGameServices(engine::Runtime& runtime, const GameSettings& settings);

// For tests and benchmarks of the shipped game: the game's own config.json read, its
// assets attached and its services installed (installGameServices), as the game starts
// without options.
[[nodiscard]] engine::DataResult attachShippedGame(engine::Runtime& runtime);
