#pragma once
// Starting the game on the command line straight into a level, and with a built-in
// player: what --level and --autoplay do before and after the runtime is made.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace app {

// Empty when a level button starts `level`; else the one line to show. Changes nothing,
// so it can run before the runtime is made.
[[nodiscard]] std::optional<std::string> checkLevel(int level);

// Sets up the level's menu choice as its level button would. Empty when done; else the
// one line to show (the level is unknown), and nothing is changed. After the runtime is
// made: a fresh runtime starts the game's statics from their launch defaults.
[[nodiscard]] std::optional<std::string> prepareLevel(int level);

// The build index a level started from the command line loads: the hunting scene.
int levelSceneIndex();

// Empty when --autoplay `which` can run in this build; else the one line to show.
[[nodiscard]] std::optional<std::string> checkAutoplay(std::string_view which);

// The scene --autoplay `which` plays when no --scene or --level names one.
std::string autoplayScene(std::string_view which);

// After the run: why it fails when the built-in player judges the run and had no verdict.
std::optional<std::string> unfinishedRun(engine::Runtime& runtime, std::string_view which);

// Adds the built-in player `which` (checked first with checkAutoplay) to the runtime.
// `atKeyboard`: the flight pilot uses the flight keys only, with the assist on.
void attachAutoplay(engine::Runtime& runtime, std::string_view which, bool atKeyboard = false);

}  // namespace app
