#pragma once
// The player of the shooter kit: health and the way into it for everything that
// hurts. Movement, hunger and the rest of the kit's player join this class later.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class FPSPlayer : public engine::Component {
public:
    // The player that started most recently; the level's HUD reads its health.
    static inline engine::Ref<FPSPlayer> instance;
    // What a death means to the game on top of the kit. The kit knows nothing of levels,
    // so the hunting game installs its rule here; unset, a death changes nothing more.
    static inline std::function<void()> onKilled;

    float hitPoints = 100;
    float maximumHitPoints = 100;

    void start() override;

    // Lowers hitPoints by amount; ignored once the player is down (below 1 hit point),
    // and the call that takes it below 1 calls Die.
    void ApplyDamage(float amount);
    // Death is reported a moment later (0.05 s of game time), so a frozen game holds it.
    void Die();
    // Runs the game's death rule (onKilled).
    void killed();

    static void reflect(engine::Reflector<FPSPlayer>& r);
};
