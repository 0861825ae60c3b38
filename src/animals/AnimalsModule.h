#pragma once
// The hunted animals' behaviours. Like the weapons, the module sits on the game module;
// a hunting game registers both (registerWeaponsTypes and registerAnimalsTypes).

// Registers the game's types (registerGameTypes: the kit's, the ad manager's and the
// game's own) and the animals' own (stag_AI) for scene files (idempotent).
void registerAnimalsTypes();
