#pragma once
// What a gun's shots mean to a game on top of the shooter kit (the hunting game's kill
// rules). A game adds its rules to the runtime under this type; a runtime without them
// plays the kit alone: the magazine, the reload, the push a hit gives a loose body and
// the flesh impact, and nothing more.

#include "engine/core/Vec3.h"
#include "engine/scene/Runtime.h"

namespace engine {
struct RaycastHit;
}
class WeaponBehavior;

class WeaponRules : public engine::RuntimeService {
public:
    // The rules of the current runtime, or null when it has none (or no runtime runs).
    static WeaponRules* current();

    // Every trigger pull, before the kit looks at the magazine, the fire rate or a reload.
    virtual void triggerPulled(WeaponBehavior& /*weapon*/) {}
    // Every hit of a shot, after the kit's own effects of it; `direction` is the shot's,
    // unit length.
    virtual void hit(WeaponBehavior& /*weapon*/, const engine::RaycastHit& /*hit*/,
                     engine::Vec3 /*direction*/) {}
    // WeaponBehavior::complete(), which a game schedules by name (the win test after a kill).
    virtual void complete(WeaponBehavior& /*weapon*/) {}
};
