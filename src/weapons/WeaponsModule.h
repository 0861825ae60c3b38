#pragma once
// The weapons part of the hunting game: the kill rules on top of the kit's guns and
// the HUD's kill label. It sits above the game module, so putting a game together
// starts here.

namespace engine {
class Runtime;
}

// Registers the game's types (registerGameTypes: the kit's, the ad manager's and the
// game's own) and the weapons' own (KillEnemey; the HUD's HitMarker, KillMessage and
// AmmoCounter; the store, the loadout and the scope), with the launch defaults of KillEnmey
// and isZoomSliderOn, which every fresh runtime restores (idempotent).
void registerWeaponsTypes();

// The kill rules as the runtime's WeaponRules, the scope view following the zoom button on
// top of the runtime's PlayerRules (the game's when it has none), and the game's other
// services below them (installGameRules). A runtime that has WeaponRules keeps its own.
void installWeaponsServices(engine::Runtime& runtime);
