#pragma once
// The shooter kit's entry points for putting a game together.

// Registers the kit's component types for scene files by class name (idempotent).
void registerKitTypes();

// Every static of the kit back to its launch value: for tests, and what a fresh launch
// sees. The game's death rule (FPSPlayer::onKilled) is wiring, not state, and stays.
void resetKitStateForTests();
