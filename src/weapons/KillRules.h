#pragma once
// The hunting game's rules on top of the shooter kit's guns: a trigger pull alerts the
// animals, a hit on a target tagged "Flesh" wears down its health bar by its kind and
// the level, an emptied bar is a kill (the target frozen and removed, the kill counted,
// 250 points earned and stored at once, one target fewer to go), and the level is won
// once no target is left. Every hit on a target and every kill is also recorded in the
// hunt's events (HuntEvents) for the HUD. installWeaponsServices() makes these the
// runtime's WeaponRules.

#include "engine/core/Vec3.h"

namespace engine {
struct RaycastHit;
}
class WeaponBehavior;

namespace killrules {

inline constexpr int kPointsPerKill = 250;
// A killed target lies there this long (game time) before it is removed.
inline constexpr float kRemoveAfterSeconds = 3;
// After a kill, the win test waits this long (game time), so the kill is seen first.
inline constexpr float kCompleteAfterSeconds = 2;

// Every trigger pull, empty magazine or not: the animals are alert from now on.
void triggerPulled(WeaponBehavior& weapon);
// A hit of one of the weapon's rays, after the kit's own effects of it.
void hit(WeaponBehavior& weapon, const engine::RaycastHit& hit, engine::Vec3 direction);
// The delayed win test after a kill: won once the level's targets are all killed.
void complete(WeaponBehavior& weapon);

}  // namespace killrules
