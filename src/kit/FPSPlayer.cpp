#include "kit/FPSPlayer.h"

#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "kit/PlayerRules.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace {
// The fatal blow lands before the game reacts to the death.
constexpr float kKilledDelaySeconds = 0.05f;
}  // namespace

void FPSPlayer::start() {
    instance = this;
    if (!PlayerWeaponsComponent)
        PlayerWeaponsComponent = getComponentInChildren<PlayerWeapons>(true);
}

void FPSPlayer::update() {
    // The pause panel freezes time; a click on it must not work the scope.
    if (engine::Time::timeScale() > 0 && engine::Input::mouseButtonDown(zoomButton)) ToggleZoom();

    // Only the kit's own drain is checked here: damage through ApplyDamage has already
    // asked for the death, and a player already down is not killed again.
    if (healthDrainPerSecond > 0 && hitPoints >= 1) {
        hitPoints -= healthDrainPerSecond * engine::Time::deltaTime();
        if (hitPoints < 1) Die();
    }
    applyZoomView();
}

void FPSPlayer::ApplyDamage(float amount) { takeDamage(amount, std::nullopt); }

void FPSPlayer::applyDamageFrom(float amount, engine::Vec3 attackerWorld) {
    takeDamage(amount, attackerWorld);
}

void FPSPlayer::takeDamage(float amount, std::optional<engine::Vec3> fromWorld) {
    if (hitPoints < 1) return;
    hitPoints -= amount;
    if (PlayerRules* rules = PlayerRules::current()) rules->damaged(*this, amount, fromWorld);
    if (hitPoints < 1) Die();
}

void FPSPlayer::Die() { invoke("killed", kKilledDelaySeconds); }

void FPSPlayer::killed() {
    if (PlayerRules* rules = PlayerRules::current()) rules->killed(*this);
}

void FPSPlayer::ToggleZoom() {
    zoomed = !zoomed;
    if (PlayerRules* rules = PlayerRules::current()) rules->zoomToggled(*this, zoomed);
}

WeaponBehavior* FPSPlayer::currentWeapon() const {
    const PlayerWeapons* guns = PlayerWeaponsComponent.get();
    return guns ? guns->currentWeaponBehavior() : nullptr;
}

engine::Camera* FPSPlayer::camera() const { return getComponentInChildren<engine::Camera>(); }

void FPSPlayer::applyZoomView() {
    engine::Camera* cam = camera();
    if (!cam) return;
    if (zoomed) {
        if (!zoomViewApplied_) {
            unzoomedFieldOfView_ = cam->fieldOfView;
            zoomViewApplied_ = true;
        }
        // Every frame, so that the scope slider's changes to zoomFOV show at once.
        if (const WeaponBehavior* gun = currentWeapon()) cam->fieldOfView = gun->zoomFOV;
    } else if (zoomViewApplied_) {
        cam->fieldOfView = unzoomedFieldOfView_;
        zoomViewApplied_ = false;
    }
}

void FPSPlayer::reflect(engine::Reflector<FPSPlayer>& r) {
    r.field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .field("zoomed", &FPSPlayer::zoomed)
        .field("PlayerWeaponsComponent", &FPSPlayer::PlayerWeaponsComponent)
        .field("zoomButton", &FPSPlayer::zoomButton,
               [](int b) -> std::string {
                   return b >= 0 && b < engine::kPointerButtonCount ? "" : "must be 0 to 4";
               })
        .field("healthDrainPerSecond", &FPSPlayer::healthDrainPerSecond, engine::valid::notNegative)
        .method("ApplyDamage", &FPSPlayer::ApplyDamage)
        .method("Die", &FPSPlayer::Die)
        .method("killed", &FPSPlayer::killed)
        .method("ToggleZoom", &FPSPlayer::ToggleZoom);
}
