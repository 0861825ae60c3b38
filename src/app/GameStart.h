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

// Empty when --level `level` names a level there is; else the one line to show.
[[nodiscard]] std::optional<std::string> checkLevel(int level);

// Sets up the level's menu choice as its level button would. Empty when done; else the
// one line to show (the level is unknown), and nothing is changed.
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
void attachAutoplay(engine::Runtime& runtime, std::string_view which);

}  // namespace app
