#pragma once
// Shows the player where a blow came from: a mark on a ring around the crosshair, on the
// side the attacker stands (at the top for ahead, the bottom for behind), fading out a
// moment after the last blow. It follows an attacker that keeps biting, and as the player
// turns, the mark turns with it. Each of `markers` shows one attacker at a time; blows
// from the same side go to the same mark, a new side takes a free mark or the one that
// faded most. A blow from nowhere in particular (ApplyDamage with no attacker) shows none.

#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/HuntEvents.h"

namespace engine {
template <class T>
class Reflector;
class Transform;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

class FPSPlayer;

class DamageIndicator : public engine::Component {
public:
    // The player whose blows are shown; unset, the player that started last.
    engine::Ref<FPSPlayer> player;
    // The marks, each a UI element with an Image, laid out along +y (the mark for "ahead"
    // as it stands); the indicator moves and turns them onto the ring.
    std::vector<engine::Ref<engine::ui::RectTransform>> markers;
    // Canvas units from the ring's centre (this object's position) to a mark.
    float radius = 120;
    // Seconds a mark stays after its last blow, the second half fading; real time, so it
    // fades on a frozen level too.
    float showSeconds = 1.2f;
    // Blows this close in bearing, degrees, are from the same side: one mark for both.
    float sameSideDegrees = 30;

    void onEnable() override;
    void update() override;

    // Where fromWorld lies seen from the player, degrees clockwise from where it faces:
    // 0 ahead, 90 right, -90 left, 180 behind (-180 to 180; only the ground plane counts).
    static float bearingDegrees(const engine::Transform& player, engine::Vec3 fromWorld);

    static void reflect(engine::Reflector<DamageIndicator>& r);

private:
    struct Mark {
        engine::Vec3 fromWorld;
        float secondsLeft = 0;
    };

    FPSPlayer* shownPlayer() const;
    void takeBlows(const engine::Transform& self);
    void place(std::size_t i, const engine::Transform* self);

    HuntEventReader events_;
    std::vector<Mark> marks_;
};
