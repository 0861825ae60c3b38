#pragma once
// The weapons part of the hunting game: the kill rules on top of the kit's guns and
// the HUD's kill label. It sits above the game module, so putting a game together
// starts here.

// Registers the game's types (registerGameTypes: the kit's, the ad manager's and the
// game's own) and the weapons' own (KillEnemey), and plugs the kill rules into the
// kit's WeaponBehavior hooks (idempotent).
void registerWeaponsTypes();

// Every static of the game (resetGameStateForTests) and of the weapons back to its
// launch value: for tests, and what a fresh launch sees. Saved progress is left alone.
void resetWeaponsStateForTests();
