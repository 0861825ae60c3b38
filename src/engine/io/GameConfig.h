#pragma once
// The game's own settings file (assets/config.json, or --config FILE): where the
// build list and the input axes are, and the screen size of headless runs.

#include <filesystem>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Vec2.h"

namespace engine {

struct GameConfig {
    std::string buildList = "scenes/build.json";  // under assets/
    std::string input = "input.json";             // under assets/
    Vec2 screenSize{1280, 720};
    float fixedDeltaTime = 0.02f;

    // Reads and checks a settings document; unknown keys are errors.
    static DataResult parse(std::string_view text, const std::string& fileLabel, GameConfig& out);
    static DataResult load(const std::filesystem::path& file, const std::string& fileLabel,
                           GameConfig& out);
};

}  // namespace engine
