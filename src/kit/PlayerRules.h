#pragma once
// What the player's death and zoom mean to a game on top of the shooter kit. The kit
// knows nothing of levels: a game adds its rules to the runtime under this type (the
// hunting game's death fails the running level). A runtime without them plays the kit
// alone, where a death and a zoom change nothing beyond the player itself.

#include <optional>

#include "engine/core/Vec3.h"
#include "engine/scene/Runtime.h"

class FPSPlayer;

class PlayerRules : public engine::RuntimeService {
public:
    // The rules of the current runtime, or null when it has none (or no runtime runs).
    static PlayerRules* current();

    // The player's death, once the kit reports it (FPSPlayer::killed).
    virtual void killed(FPSPlayer& /*player*/) {}
    // A blow that took `amount` hit points (ApplyDamage or applyDamageFrom), told before
    // any death it causes; `fromWorld` is where the attacker stood, when it said.
    virtual void damaged(FPSPlayer& /*player*/, float /*amount*/,
                         std::optional<engine::Vec3> /*fromWorld*/) {}
    // The player toggled the zoom (the zoom button or ToggleZoom) and is now `zoomed`; not
    // told when the kit drops the zoom itself.
    virtual void zoomToggled(FPSPlayer& /*player*/, bool /*zoomed*/) {}
};
