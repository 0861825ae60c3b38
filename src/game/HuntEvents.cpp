/*
 * Keeps a short log of numbered events that several readers share. The reporting calls fill in an
 * event and record numbers it; a reader remembers the last serial it took, so reading never
 * changes the log.
 */
#include "game/HuntEvents.h"

#include <algorithm>

HuntEvents* HuntEvents::current() {
    const engine::Runtime* runtime = engine::Runtime::current();
    return runtime ? runtime->service<HuntEvents>() : nullptr;
}

void HuntEvents::fleshHit(engine::Vec3 pointWorld) {
    HuntEvent e;
    e.kind = HuntEvent::Kind::FleshHit;
    e.position = pointWorld;
    record(e);
}

void HuntEvents::kill(engine::Vec3 targetWorld, int points) {
    HuntEvent e;
    e.kind = HuntEvent::Kind::Kill;
    e.position = targetWorld;
    e.points = points;
    record(e);
}

void HuntEvents::playerHurt(float amount, std::optional<engine::Vec3> attackerWorld) {
    HuntEvent e;
    e.kind = HuntEvent::Kind::PlayerHurt;
    e.position = attackerWorld.value_or(engine::Vec3{});
    // Tells a real attacker at the origin from the zero vector filled in above.
    e.hasPosition = attackerWorld.has_value();
    e.amount = amount;
    record(e);
}

void HuntEvents::record(HuntEvent e) {
    e.serial = next_++;
    events_.push_back(e);
}

std::vector<HuntEvent> HuntEvents::since(std::uint64_t serial) const {
    std::vector<HuntEvent> out;
    for (const HuntEvent& e : events_)
        if (e.serial > serial) out.push_back(e);
    return out;
}

void HuntEvents::endFrame(engine::Runtime&) {
    // If frame one records serials 1 and 2, its end erases nothing and sets frameFirst_ to 3; the
    // next end erases both.
    std::erase_if(events_, [this](const HuntEvent& e) { return e.serial < frameFirst_; });
    frameFirst_ = next_;
}

std::vector<HuntEvent> HuntEventReader::take() {
    const HuntEvents* events = HuntEvents::current();
    if (!events) return {};
    std::vector<HuntEvent> out = events->since(seen_);
    seen_ = events->latest();
    return out;
}

void HuntEventReader::startNow() {
    const HuntEvents* events = HuntEvents::current();
    // Serials start at 1, so 0 lets a later take return everything still kept.
    seen_ = events ? events->latest() : 0;
}
