#pragma once
// The shooter kit's entry points for putting a game together.

// Registers the kit's component types for scene files by class name (idempotent):
// FPSPlayer, FPSRigidBodyWalker, WeaponBehavior, PlayerWeapons, TouchButton, TouchStick.
// ShotTarget is a base for the game's own targets and is not registered itself.
void registerKitTypes();

// Every static of the kit back to its launch value: for tests, and what a fresh launch
// sees. The game's rules (the onKilled, onZoomToggled, onFire, onHit and onComplete
// hooks) are wiring, not state, and stay.
void resetKitStateForTests();
