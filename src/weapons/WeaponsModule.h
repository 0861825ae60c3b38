#pragma once
// The weapons part of the hunting game: the kill rules on top of the kit's guns and
// the HUD's kill label. It sits above the game module, so putting a game together
// starts here.

namespace engine {
class Runtime;
}

// Registers the game's types (registerGameTypes: the kit's, the ad manager's and the
// game's own) and the weapons' own (KillEnemey, and the HUD's HitMarker, KillMessage and
// AmmoCounter), with the launch default of KillEnmey, which every fresh runtime restores
// (idempotent).
void registerWeaponsTypes();

// The kill rules as the runtime's WeaponRules, and the game's own rules below them
// (installGameRules). A runtime that has either keeps its own.
void installWeaponsServices(engine::Runtime& runtime);
