#pragma once
// The game's scenes by build index, as the build list orders them.

#include <string_view>

// The splash; loading it is the way home from a level.
inline constexpr int kStartupSceneIndex = 0;
// The main menu and the gun store.
inline constexpr int kMenuSceneIndex = 1;
// The one scene every hunting level is played in.
inline constexpr int kHuntingSceneIndex = 2;
// The splash loads the menu by this name rather than by index.
inline constexpr std::string_view kMenuSceneName = "0";
