#pragma once
// The built-in players the command line can start, by name.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace autoplay {

// Empty when this build has a built-in player called `which`; otherwise the line to
// show (one coming later is "not available yet", an unknown name lists the known ones).
std::optional<std::string> checkAutoplay(std::string_view which);

// The scene the built-in player `which` plays when none is named: "0" (the menu, where the
// hunter visits the store before its level), "flight", or "splash" for the menu run, which
// starts at launch.
std::string autoplayScene(std::string_view which);

// Adds the built-in player `which` to the runtime; a name checkAutoplay refuses is
// logged and nothing is added.
// `atKeyboard` (the flight pilot only): the flight keys alone, with the assist on.
void attachAutoplay(engine::Runtime& rt, std::string_view which, bool atKeyboard = false);

// After the run: the line to show when the built-in player `which` judges its own run
// and the run ended (at --frames, say) before it gave its verdict; empty otherwise.
std::optional<std::string> unfinishedRun(engine::Runtime& rt, std::string_view which);

}  // namespace autoplay
