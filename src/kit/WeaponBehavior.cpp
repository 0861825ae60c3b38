/*
 * Runs a gun from trigger to impact. Each frame update() first ends a due reload, then, unless the
 * game is paused, takes the R key, settles flash and recoil and calls Fire() on a pull. Fire()
 * checks reload, magazine and fire rate before shoot(), which spends one round, casts each ray
 * through castShot() and passes what it strikes to HitObject(). Shots, reload and flash are timed
 * by absolute due times in game time. WeaponRules hears of pulls and hits where the runtime has
 * one.
 */
#include "kit/WeaponBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/input/InputState.h"
#include "engine/io/KeyCodeCodec.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "kit/FPSPlayer.h"
#include "kit/TouchButton.h"
#include "kit/WeaponRules.h"

namespace {

// Game time is a float: a shot or a reload due within a tenth of a millisecond is not
// held back a whole frame by rounding.
constexpr double kDueSlack = 1e-4;

double now() { return engine::Time::time(); }

}  // namespace

void WeaponBehavior::start() {
    DieCount = 0;
    killed_ = 0;
    Add = 0;
    counter = 0;
    instance = this;
    if (!shotSound) shotSound = engine::AudioClip::find("shot");
    if (!reloadSound) reloadSound = engine::AudioClip::find("reload");
    // Read before any recoil turns the gun; later turns are built on this one, so they don't add
    // up.
    restRotation_ = transform().localRotation();
    if (muzzleFlash) muzzleFlash->setActive(false);
}

void WeaponBehavior::update() {
    finishReloadIfDue();
    // Paused: clicks belong to the pause panel.
    if (engine::Time::timeScale() <= 0) return;
    // Read ahead of the UI test, so R reloads even while the pointer is over a control.
    if (engine::Input::keyDown(engine::KeyCode::R)) Reload();
    const bool free = triggerFreeOfUi();
    // Runs before Fire(), so an old flash goes out before a new shot lights it, and a new shot's
    // kick turns the gun on the next update. A press that belongs to the UI counts as released,
    // letting recoil settle.
    updateFlashAndRecoil(free && engine::Input::mouseButton(0));
    if (!free) return;
    const bool pulled =
        automatic ? engine::Input::mouseButton(0) : engine::Input::mouseButtonDown(0);
    if (pulled) Fire();
}

void WeaponBehavior::onDisable() {
    // Dropped without filling the magazine: bulletsLeft keeps the count it had.
    reloading_ = false;
    // Put away mid-burst, the gun comes out again steady and unlit.
    recoil_ = shownRecoil_ = 0;
    transform().setLocalRotation(restRotation_);
    if (muzzleFlash) muzzleFlash->setActive(false);
}

void WeaponBehavior::updateFlashAndRecoil(bool triggerHeld) {
    if (muzzleFlash && muzzleFlash->activeSelf() && now() >= flashUntil_)
        muzzleFlash->setActive(false);
    if (!triggerHeld && recoil_ > 0)
        recoil_ =
            engine::math::moveTowards(recoil_, 0.0f, recoilSettle * engine::Time::deltaTime());
    if (recoil_ == shownRecoil_) return;
    shownRecoil_ = recoil_;
    // Muzzle up: a negative turn about the gun's x axis.
    transform().setLocalRotation(restRotation_ * engine::Quat::euler(-recoil_, 0, 0));
}

void WeaponBehavior::Fire() {
    // With automatic set, update() comes here on every frame the trigger is held, so the rules
    // also hear of pulls that shoot nothing.
    if (WeaponRules* rules = WeaponRules::current()) rules->triggerPulled(*this);
    // Fire() can be called by name outside update(), so a reload that has just come due is settled
    // here too.
    finishReloadIfDue();
    if (reloading_) return;
    if (bulletsLeft <= 0) {
        Reload();
        return;
    }
    // With a shot due at 10.1, a call at 10.09995 passes, since the slack lifts it to 10.10005.
    if (now() + kDueSlack < nextShotTime_) return;
    shoot();
}

void WeaponBehavior::Reload() {
    if (reloading_ || bulletsLeft >= bulletsPerClip) return;
    reloading_ = true;
    reloadDoneTime_ = now() + reloadTime;
    play(reloadSound);
    if (FPSPlayer* player = getComponentInParent<FPSPlayer>()) player->cancelZoom();
}

// Called once for each ray that strikes, so one shotgun blast can push the same body and call the
// rules several times.
void WeaponBehavior::HitObject(const engine::RaycastHit& hit, engine::Vec3 direction) {
    if (!hit.collider) return;
    // Only loose things are knocked about; a body without gravity is held by something.
    if (engine::RigidBody* body = hit.rigidBody; body && body->useGravity && !body->isKinematic)
        body->addForceAtPosition(direction * force, hit.point, engine::ForceMode::Impulse);
    const engine::Prefab& impact = hit.collider->compareTag("Flesh") ? fleshImpact : groundImpact;
    if (impact) engine::instantiate(impact, hit.point, engine::Quat::lookRotation(hit.normal));
    if (WeaponRules* rules = WeaponRules::current()) rules->hit(*this, hit, direction);
}

float WeaponBehavior::reloadProgress() const {
    if (!reloading_ || reloadTime <= 0) return 1;
    const double left = reloadDoneTime_ - now();
    // With reloadTime 1.5 and 0.9 seconds left this gives 1 - 0.6 = 0.4; the clamp covers a reload
    // past its due time that update() has not finished yet.
    return engine::math::clamp01(static_cast<float>(1.0 - left / reloadTime));
}

void WeaponBehavior::complete() {
    if (WeaponRules* rules = WeaponRules::current()) rules->complete(*this);
}

void WeaponBehavior::shoot() {
    const engine::Camera* camera = engine::Camera::main();
    // Nothing has been spent yet, so without a camera the magazine and fire rate stay untouched
    // and the next pull tries again; the message is logged once per gun.
    if (!camera) {
        if (!reportedNoCamera_)
            engine::Log::write(
                "WeaponBehavior: '" + name() +
                "' cannot shoot: no enabled camera tagged \"MainCamera\" to aim with");
        reportedNoCamera_ = true;
        return;
    }
    // Counted from this shot, not from when it was due: at fireRate 0.1 with 0.03-second frames, a
    // shot at 0 is followed by ones at 0.12 and 0.24.
    nextShotTime_ = now() + fireRate;
    --bulletsLeft;
    play(shotSound);
    if (muzzleFlash) {
        muzzleFlash->setActive(true);
        flashUntil_ = now() + flashSeconds;
    }
    if (muzzleEffect) {
        const engine::Transform& at = muzzleFlash ? muzzleFlash->transform() : transform();
        engine::instantiate(muzzleEffect, at.position(), transform().rotation());
    }

    engine::Ray aim = camera->viewportPointToRay({0.5f, 0.5f, 0});
    const engine::Transform& view = camera->transform();
    // The shot goes where the muzzle points: lifted by the recoil so far.
    if (recoil_ > 0)
        aim.direction = engine::Quat::angleAxis(-recoil_, view.right()) * aim.direction;
    // Raised after the aim is set, so it counts from the next shot: with recoilPerShot 2 and
    // recoilMax 5, a held trigger shoots at 0, 2, 4, then 5 degrees.
    recoil_ = std::min(recoilMax, recoil_ + recoilPerShot);
    const int rays = std::max(1, projectileCount);
    for (int i = 0; i < rays; ++i) {
        const engine::Vec3 dir =
            spread > 0 ? spreadDirection(aim.direction, view.right(), view.up()) : aim.direction;
        engine::RaycastHit hit;
        if (castShot(aim.origin, dir, hit)) HitObject(hit, dir);
    }
    if (bulletsLeft <= 0) Reload();
}

bool WeaponBehavior::castShot(engine::Vec3 origin, engine::Vec3 direction,
                              engine::RaycastHit& hit) const {
    // The shot starts inside the player's own capsule; the shooter is never its own target.
    const FPSPlayer* player = getComponentInParent<FPSPlayer>();
    const engine::Transform& shooter = player ? player->transform() : transform();
    // The first hit that is not the shooter wins, which is the nearest only while raycastAll
    // returns hits sorted by distance. hit is written only when the result is true.
    for (const engine::RaycastHit& h :
         engine::Physics::raycastAll(origin, direction, range, hitLayers)) {
        const engine::Transform& t = h.collider->transform();
        if (&t == &shooter || t.isChildOf(shooter)) continue;
        hit = h;
        return true;
    }
    return false;
}

// Tilts the aim by a random angle up to spread, in a random direction around it. A random value of
// 0.25 with spread 8 gives 8 * 0.5 = 4 degrees, so about a quarter of the pellets fall within half
// the angle.
engine::Vec3 WeaponBehavior::spreadDirection(engine::Vec3 aim, engine::Vec3 right,
                                             engine::Vec3 up) const {
    // The square root spreads the pellets evenly over the cone's face, not bunched
    // in its middle.
    const float off = spread * std::sqrt(engine::Random::value()) * engine::math::kDeg2Rad;
    const float around = engine::Random::range(0.0f, 360.0f) * engine::math::kDeg2Rad;
    const engine::Vec3 side = right * std::cos(around) + up * std::sin(around);
    // A sideways step of tan(off) on an aim of length 1 makes the angle off; normalizing restores
    // the unit length that HitObject() multiplies by force.
    return (aim + side * std::tan(off)).normalized();
}

bool WeaponBehavior::triggerFreeOfUi() const { return TouchButton::pointerPressIsForGame(); }

void WeaponBehavior::play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (engine::AudioSource* source = getComponent<engine::AudioSource>())
        source->playOneShot(clip);
}

void WeaponBehavior::finishReloadIfDue() {
    if (!reloading_ || now() + kDueSlack < reloadDoneTime_) return;
    reloading_ = false;
    bulletsLeft = bulletsPerClip;
}

void WeaponBehavior::reflect(engine::Reflector<WeaponBehavior>& r) {
    auto atLeastOne = [](int v) -> std::string { return v >= 1 ? "" : "must be at least 1"; };
    // The counters are the running level's state, not settings, so scenes do not set them.
    r.field("bulletsPerClip", &WeaponBehavior::bulletsPerClip, atLeastOne)
        .field("bulletsLeft", &WeaponBehavior::bulletsLeft, engine::valid::notNegative)
        .field("fireRate", &WeaponBehavior::fireRate, engine::valid::notNegative)
        .field("reloadTime", &WeaponBehavior::reloadTime, engine::valid::notNegative)
        .field("automatic", &WeaponBehavior::automatic)
        .field("projectileCount", &WeaponBehavior::projectileCount, atLeastOne)
        .field("spread", &WeaponBehavior::spread,
               [](float v) -> std::string {
                   // spreadDirection() takes the tangent of this angle, which grows without bound
                   // towards 90 degrees.
                   return v >= 0 && v < 90 ? "" : "must be at least 0 and below 90 degrees";
               })
        .field("range", &WeaponBehavior::range, engine::valid::positive)
        .field("hitLayers", &WeaponBehavior::hitLayers)
        .field("force", &WeaponBehavior::force)
        .field("zoomFOV", &WeaponBehavior::zoomFOV,
               [](float v) -> std::string {
                   return v > 0 && v < 180 ? "" : "must be more than 0 and below 180 degrees";
               })
        .field("muzzleFlash", &WeaponBehavior::muzzleFlash)
        .field("flashSeconds", &WeaponBehavior::flashSeconds, engine::valid::notNegative)
        .field("recoilPerShot", &WeaponBehavior::recoilPerShot, engine::valid::notNegative)
        .field("recoilMax", &WeaponBehavior::recoilMax, engine::valid::notNegative)
        .field("recoilSettle", &WeaponBehavior::recoilSettle, engine::valid::notNegative)
        .field("muzzleEffect", &WeaponBehavior::muzzleEffect)
        .field("fleshImpact", &WeaponBehavior::fleshImpact)
        .field("groundImpact", &WeaponBehavior::groundImpact)
        .field("shotSound", &WeaponBehavior::shotSound)
        .field("reloadSound", &WeaponBehavior::reloadSound)
        .method("Fire", &WeaponBehavior::Fire)
        .method("Reload", &WeaponBehavior::Reload)
        .method("complete", &WeaponBehavior::complete);
}
