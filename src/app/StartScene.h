#pragma once
// The scene a run starts in: the one --scene names, the hunting scene for --level, the built-in
// player's own scene for --autoplay, the headless demo when no window could open, or else the
// first of the build list. What the command line asks for is checked before a window opens;
// the scene is found and loaded once the runtime can read scenes.

#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

struct Options;

struct StartScene {
    std::string scene;  // build index or name; empty for the first of the build list
    std::optional<int> level;
    std::string autoplay;
    // What chose the scene ("--scene", "--autoplay", ...), for the line when it is not there.
    std::string chosenBy;
};

// Empty when the options ask for a start the game has, with `out` filled; else the one line
// to show.
[[nodiscard]] std::optional<std::string> chooseStartScene(const Options& options, StartScene& out);

// A run without the window it asked for plays the headless demo, unless a scene was chosen.
void fallBackToDemo(StartScene& start);

// Sets up the level the scene plays and loads it. Empty when the scene runs; else the one line
// to show, and nothing was loaded.
[[nodiscard]] std::optional<std::string> loadStartScene(engine::Runtime& runtime,
                                                        const StartScene& start);

}  // namespace app
