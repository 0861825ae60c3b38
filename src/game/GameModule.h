#pragma once
// The hunting game's entry points for putting a game together.

// Registers the game's component types, and the kit's and the ad manager's, for scene
// files (idempotent); also plugs the game's death rule into the kit's player.
void registerGameTypes();

// Every static of the game, the kit and the ad manager back to its launch value: for
// tests, and what a fresh launch sees. Saved progress is left alone.
void resetGameStateForTests();
