#pragma once
// What happened in the hunt that the player should be shown: a shot landing on an
// animal, a kill and the points it earned, a blow the player took and where it came from.
// The game's rules record it as it happens (the kill rules, the player's rules); the HUD's
// feedback reads it afterwards, each reader from the last event it saw. So nothing of the
// HUD runs in the middle of a shot or a bite, and a reader whose frame came before the shot
// still sees it in the next one. The events are ours, not the rules': nothing of the rules
// reads them.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Runtime.h"

struct HuntEvent {
    enum class Kind { FleshHit, Kill, PlayerHurt };
    Kind kind = Kind::FleshHit;
    // From 1, in the order they happened.
    std::uint64_t serial = 0;
    // World frame: where the shot landed (FleshHit), where the target fell (Kill), where
    // the attacker stood (PlayerHurt, when hasPosition).
    engine::Vec3 position;
    bool hasPosition = true;
    // Kill: the points it earned.
    int points = 0;
    // PlayerHurt: the hit points it took.
    float amount = 0;
};

class HuntEvents : public engine::RuntimeService {
public:
    // The events of the current runtime, or null when it has none (or no runtime runs).
    static HuntEvents* current();

    void fleshHit(engine::Vec3 pointWorld);
    void kill(engine::Vec3 targetWorld, int points);
    void playerHurt(float amount, std::optional<engine::Vec3> attackerWorld);

    // The events after `serial`, oldest first. Each is kept to the end of the frame after
    // the one it happened in.
    std::vector<HuntEvent> since(std::uint64_t serial) const;
    // The serial of the latest event; 0 before the first.
    std::uint64_t latest() const { return next_ - 1; }

    // Forgets the events of the frame before this one.
    void endFrame(engine::Runtime& runtime) override;

private:
    void record(HuntEvent e);

    std::vector<HuntEvent> events_;
    std::uint64_t next_ = 1;
    // The first serial of the frame running now.
    std::uint64_t frameFirst_ = 1;
};

// A reader's place in the events: it takes each event once, and one that starts (or comes
// back after being switched off) begins with what happens from then on.
class HuntEventReader {
public:
    // The events since the last take (none when the runtime has no HuntEvents).
    std::vector<HuntEvent> take();
    // Skips what has happened so far.
    void startNow();

private:
    std::uint64_t seen_ = 0;
};
