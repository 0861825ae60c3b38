#pragma once
// The hunting game's entry points for putting a game together.

#include <memory>

namespace engine {
class Runtime;
}
class PlayerRules;

// Registers the game's component types, and the kit's and the ad manager's, for scene
// files (idempotent); also the launch defaults of the game's statics (mainmenu's and
// gamecontroller's), which every fresh runtime restores.
void registerGameTypes();

// The game's rules on top of the kit, as a service of the runtime: the player's death
// fails the running level, and the blows the player takes are recorded in the hunt's
// events (HuntEvents, also installed here) for the HUD. A runtime that has PlayerRules or
// HuntEvents keeps its own.
void installGameRules(engine::Runtime& runtime);

// The game's player rules alone, for a module above that adds its own on top of them.
std::unique_ptr<PlayerRules> makeHuntPlayerRules();
