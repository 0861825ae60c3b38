#pragma once
// One gun of the shooter kit: the magazine, the fire rate and the reload, hit-scan
// shots from the centre of the main camera's view, the push a hit gives a loose body,
// the shot's effects (muzzle smoke, a puff of blood or dust where it hits), and the kill
// counters the level's HUD shows. What a hit means to a game (the hunting rules) comes
// from the runtime's WeaponRules.

#include <memory>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/io/Prefab.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class AudioClip;
}  // namespace engine

class WeaponBehavior : public engine::Component {
public:
    // The gun that started most recently: the HUD shows its counters.
    static inline engine::Ref<WeaponBehavior> instance;
    // Kills since any gun last started.
    static inline int DieCount = 0;

    // Points earned with this gun since it started (250 a kill).
    int killed_ = 0;
    // Kills with this gun since it started.
    int Add = 0;
    // Kills with this gun since it started, for the lion counter.
    int counter = 0;

    // Rounds a full magazine holds, and the rounds in it now. Spare magazines never run out.
    int bulletsPerClip = 30;
    int bulletsLeft = 30;
    // Seconds between two shots.
    float fireRate = 0.1f;
    // Seconds a reload takes; the R key, or firing the last round, starts one.
    float reloadTime = 1.5f;
    // True: shoots while the trigger is held; false: once per press.
    bool automatic = true;
    // Rays per shot (a shotgun's pellets), each within `spread` degrees of the aim.
    int projectileCount = 1;
    float spread = 0;
    // Metres a shot reaches, and the layers it can hit.
    float range = 1000;
    engine::LayerMask hitLayers = engine::Physics::defaultRaycastLayers;
    // Impulse, newton-seconds, given along the shot to a loose body (one that uses gravity).
    float force = 10;
    // The camera's field of view, degrees, while the player looks through the scope.
    float zoomFOV = 30;
    // Shown for flashSeconds of game time after every shot; unset: none.
    engine::Ref<engine::SceneObject> muzzleFlash;
    float flashSeconds = 0.05f;
    // Recoil: each shot lifts the aim (and the gun) by recoilPerShot degrees, up to
    // recoilMax, so a held trigger climbs; with the trigger let go it settles back at
    // recoilSettle degrees a second. 0 for none.
    float recoilPerShot = 0;
    float recoilMax = 0;
    float recoilSettle = 10;
    // Made at the muzzle on every shot, facing where the gun points (smoke, sparks); at the
    // flash's place, or the gun's own without one. Unset: nothing.
    engine::Prefab muzzleEffect;
    // Made where a shot hits, its +z along the surface's normal: fleshImpact on something
    // tagged "Flesh" (blood), groundImpact on anything else (dust). Unset: nothing.
    engine::Prefab fleshImpact;
    engine::Prefab groundImpact;
    // Played on this object's AudioSource, when there is one; unset, the library's "shot"
    // and "reload" clips.
    std::shared_ptr<engine::AudioClip> shotSound;
    std::shared_ptr<engine::AudioClip> reloadSound;

    // Every gun starts its level from zero and becomes the one the HUD shows.
    void start() override;
    // The trigger (pointer button 0, or the touch fire button), the R key, the reload clock.
    void update() override;
    // A reload broken off by putting the gun away has to start again.
    void onDisable() override;

    // The trigger routine: tells the game's WeaponRules, then shoots if the magazine, the
    // fire rate and a reload allow it. An empty magazine starts a reload instead.
    void Fire();
    // Starts a reload unless one runs or the magazine is full.
    void Reload();
    // The hit routine Fire calls for every ray that hits: the kit's own effects (the push,
    // the flesh impact), then the game's WeaponRules. `direction` is the shot's, unit length.
    void HitObject(const engine::RaycastHit& hit, engine::Vec3 direction);
    // Runs the game's WeaponRules::complete, if the runtime has rules; scheduled by name.
    void complete();

    bool reloading() const { return reloading_; }
    // Degrees the aim is lifted by the recoil now.
    float recoil() const { return recoil_; }
    // How far the reload running has got, 0 to 1 by game time; 1 when none runs.
    float reloadProgress() const;

    static void reflect(engine::Reflector<WeaponBehavior>& r);

private:
    void shoot();
    // Nearest hit along the ray that is not the shooter's own body.
    bool castShot(engine::Vec3 origin, engine::Vec3 direction, engine::RaycastHit& hit) const;
    engine::Vec3 spreadDirection(engine::Vec3 aim, engine::Vec3 right, engine::Vec3 up) const;
    bool triggerFreeOfUi() const;
    void play(const std::shared_ptr<engine::AudioClip>& clip);
    void finishReloadIfDue();
    // The flash's clock, and the recoil settling and shown on the gun.
    void updateFlashAndRecoil(bool triggerHeld);

    double nextShotTime_ = 0;
    double reloadDoneTime_ = 0;
    bool reloading_ = false;
    bool reportedNoCamera_ = false;
    double flashUntil_ = 0;
    float recoil_ = 0;
    float shownRecoil_ = 0;
    // The gun's own rotation without recoil, learnt when it starts.
    engine::Quat restRotation_;
};
