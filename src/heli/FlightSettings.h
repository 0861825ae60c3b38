#pragma once
// The player's own flight settings, the "flight" section of config.json:
//
//   "flight": {"assist": true}
//
// assist: whether the stability assist is on when a flight starts (T still switches it).
// Left out, the scene's own choice stands.

#include "engine/core/Error.h"
#include "engine/io/GameConfig.h"
#include "engine/scene/Runtime.h"

namespace Kestrel::HelicopterSimulation {

struct FlightSettings : engine::RuntimeService {
    bool assist = true;

    // The running game's settings, or null when the settings file has no "flight" section.
    static const FlightSettings* current();

    // Reads the section; errors name the file and the JSON path. On error `out` is unchanged.
    static engine::DataResult parse(const engine::ConfigSection& section, FlightSettings& out);
};

}  // namespace Kestrel::HelicopterSimulation
