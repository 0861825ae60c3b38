#pragma once
// The crosshair's hit marker: every shot that lands on an animal shows it for a moment, so
// the player knows the hit before the animal's health bar says so, and a kill shows it in
// its kill colour. It tints every Image on its object and below, and hides them (alpha 0)
// between hits.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/HuntEvents.h"

namespace engine {
template <class T>
class Reflector;
}

class HitMarker : public engine::Component {
public:
    engine::Color hitColor = engine::Color::white();
    engine::Color killColor = engine::Color::red();
    // Seconds it shows after a hit, the second half fading; real time, so the kit's slow
    // motion does not hold it up.
    float showSeconds = 0.35f;

    void onEnable() override;
    void update() override;

    // How much of the marker shows now: 0 hidden to 1 just hit.
    float shown() const;
    // The last hit shown was a kill.
    bool showingKill() const { return kill_; }

    static void reflect(engine::Reflector<HitMarker>& r);

private:
    void tint();

    HuntEventReader events_;
    float secondsLeft_ = 0;
    bool kill_ = false;
};
