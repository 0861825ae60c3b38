#pragma once
// The short message a kill puts up: the points it earned ("+250"). Kills close together
// add up on the one message ("+500") while it shows. It writes the Text on its own object,
// at full strength for most of showSeconds and fading over the rest, and leaves it
// invisible (alpha 0) in between.

#include "engine/scene/Component.h"
#include "game/HuntEvents.h"

namespace engine {
template <class T>
class Reflector;
}

class KillMessage : public engine::Component {
public:
    // Seconds the message stays, the last third fading; real time, so the kill that wins
    // the level still shows as time freezes under the win panel.
    float showSeconds = 1.5f;

    void onEnable() override;
    void update() override;

    // How much of the message shows now: 0 hidden to 1 full.
    float shown() const;

    static void reflect(engine::Reflector<KillMessage>& r);

private:
    void write();

    HuntEventReader events_;
    float secondsLeft_ = 0;
    int points_ = 0;
};
