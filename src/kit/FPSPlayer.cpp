#include "kit/FPSPlayer.h"

#include "engine/io/Reflect.h"

namespace {
// The fatal blow lands before the game reacts to the death.
constexpr float kKilledDelaySeconds = 0.05f;
}  // namespace

void FPSPlayer::start() { instance = this; }

void FPSPlayer::ApplyDamage(float amount) {
    if (hitPoints < 1) return;
    hitPoints -= amount;
    if (hitPoints < 1) Die();
}

void FPSPlayer::Die() { invoke("killed", kKilledDelaySeconds); }

void FPSPlayer::killed() {
    if (onKilled) onKilled();
}

void FPSPlayer::reflect(engine::Reflector<FPSPlayer>& r) {
    r.field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .method("ApplyDamage", &FPSPlayer::ApplyDamage)
        .method("Die", &FPSPlayer::Die)
        .method("killed", &FPSPlayer::killed);
}
