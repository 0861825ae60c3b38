#pragma once
// The wildshot command line: options, the prefs tool, and running the game.

namespace app {

inline constexpr int kExitBadInput = 2;

// Everything main() does; returns the process exit code.
int run(int argc, char** argv);

}  // namespace app
