#pragma once
// The shooter kit's entry points for putting a game together.

// Registers the kit's component types for scene files by class name (idempotent):
// FPSPlayer, FPSRigidBodyWalker, WeaponBehavior, PlayerWeapons, TouchButton, TouchStick.
// ShotTarget is a base for the game's own targets and is not registered itself.
// Also registers the launch defaults of the kit's statics (the player's, the gun's and
// the weapon manager's instance, DieCount), which every fresh runtime restores.
void registerKitTypes();
