#pragma once
// The player of the shooter kit: health and the way into it for everything that
// hurts, the scope's zoom state, and the way to the guns the player carries.
// Walking and looking live in FPSRigidBodyWalker on the same object. What a death or
// the zoom means to a game comes from the runtime's PlayerRules.

#include <optional>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Camera;
}  // namespace engine

class PlayerWeapons;
class WeaponBehavior;

class FPSPlayer : public engine::Component {
public:
    // The player that started most recently; the level's HUD reads its health.
    static inline engine::Ref<FPSPlayer> instance;

    float hitPoints = 100;
    float maximumHitPoints = 100;
    // Looking through the scope: the camera shows the current gun's zoomFOV.
    bool zoomed = false;
    // The guns; unset, the first PlayerWeapons below the player when it starts.
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    // Pointer button that toggles the zoom (1: the right button, and the touch zoom button).
    int zoomButton = 1;
    // The kit's own damage over time (bleeding, hunger), hit points per second of game
    // time; 0 for none.
    float healthDrainPerSecond = 0;

    void start() override;
    // Zoom button, the kit's damage over time and its death check, the camera's zoom.
    void update() override;

    // Lowers hitPoints by amount; ignored once the player is down (below 1 hit point),
    // and the call that takes it below 1 calls Die.
    void ApplyDamage(float amount);
    // ApplyDamage from an attacker standing at attackerWorld, which the game's
    // PlayerRules are told (the HUD shows the player where the blow came from).
    void applyDamageFrom(float amount, engine::Vec3 attackerWorld);
    // Death is reported a moment later (0.05 s of game time), so a frozen game holds it.
    void Die();
    // Runs the game's death rule (PlayerRules::killed), if the runtime has one.
    void killed();
    // Zooms in or out as the zoom button does, telling the game's PlayerRules.
    void ToggleZoom();
    // Leaves the zoom without telling the game's PlayerRules (a reload or a gun switch
    // cancels aiming; the scope controls keep their own state).
    void cancelZoom() { zoomed = false; }

    // The gun in hand, or null (no weapon manager, or its current entry has no gun).
    WeaponBehavior* currentWeapon() const;
    // The camera the player looks through: the first one below the player, or null.
    engine::Camera* camera() const;

    static void reflect(engine::Reflector<FPSPlayer>& r);

private:
    void takeDamage(float amount, std::optional<engine::Vec3> fromWorld);
    void applyZoomView();

    // The camera's own view while zoomed, to give back when the zoom ends.
    float unzoomedFieldOfView_ = 60;
    bool zoomViewApplied_ = false;
};
