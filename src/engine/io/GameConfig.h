#pragma once
// The game's own settings file (assets/config.json, or --config FILE): where the
// build list and the input axes are, the screen size of headless runs, the frame-rate
// cap of the window, and the sections that game modules own (the engine keeps those as
// text, unread).

#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Error.h"
#include "engine/core/Vec2.h"
#include "engine/input/TouchControlsMode.h"

namespace engine {

// A part of the settings file a game module owns and checks itself.
struct ConfigSection {
    std::string file;      // the settings file as the player knows it, for the module's errors
    std::string jsonPath;  // where the section sits, e.g. "/ads"
    std::string json;      // the section's value as JSON text
};

struct GameConfig {
    std::string buildList = "scenes/build.json";  // under assets/
    std::string input = "input.json";             // under assets/
    Vec2 screenSize{1280, 720};
    float fixedDeltaTime = 0.02f;
    // Frames a second the window's game runs at most; 0 for no cap. The animals' bites
    // are per frame, so the cap is what keeps a level as hard as it was made.
    int frameRateCap = 60;
    // "touchControls": "auto" (up after the first touch), "always" or "never".
    TouchControlsMode touchControls = TouchControlsMode::Auto;
    // The module sections the file has, by name; one left out of the file is not here.
    std::map<std::string, ConfigSection, std::less<>> moduleSections;
    // The settings file as the player knows it (empty: every value is a default), and which
    // of "buildList" and "input" it set.
    std::string file;
    std::set<std::string, std::less<>> fileNames;

    // The named module section, or null when the file left it out.
    const ConfigSection* moduleSection(std::string_view name) const;
    // A file that `key` ("buildList", "input") names cannot be used, for `why`: blamed on
    // this settings file at /key when it set the name, else on the default file itself.
    DataError namedFileError(std::string_view key, const std::string& name,
                             const std::string& why) const;

    // Reads and checks a settings document. `moduleSections` names the top-level keys
    // the caller's modules own; any other key the engine does not know is an error.
    static DataResult parse(std::string_view text, const std::string& fileLabel, GameConfig& out,
                            std::span<const std::string_view> moduleSections = {});
    static DataResult load(const std::filesystem::path& file, const std::string& fileLabel,
                           GameConfig& out, std::span<const std::string_view> moduleSections = {});
};

}  // namespace engine
