#pragma once
// The few statics the hunting game keeps on purpose (the level chosen in the menu, the
// level controller's instance, the kill counters) live as long as the process and start
// from their defaults when the game is launched. A runtime is one launch of the game, so
// each runtime built while no other is running puts them back to those defaults first:
// a test's runtime starts as a fresh process would, with nothing left over from the last
// test and nothing for a fixture to remember.
//
// The list of resets below is the program's make-up, like the registered component types:
// it only grows while modules register, and it holds no game state itself.

namespace engine {

// Puts one module's statics back to the values the program starts with.
using LaunchDefaultsReset = void (*)();

// Adds a module's reset; modules add theirs when they register their component types.
// Adding the same reset again changes nothing.
void registerLaunchDefaults(LaunchDefaultsReset reset);

// Runs every registered reset, in the order they were added. The Runtime calls it when it
// is built with no other runtime alive; a runtime built inside a running one shares that
// game's process and leaves its statics alone.
void restoreLaunchDefaults();

}  // namespace engine
