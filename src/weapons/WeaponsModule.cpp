/*
 * Plugs the weapons code into the engine in two steps: registering component types with their
 * launch defaults, and installing rule objects as runtime services. The gun's calls reach the
 * killrules functions through a stateless adapter; the player's calls go through a wrapper that
 * notes the zoom state and passes each call on to the rules it owns.
 */
#include "weapons/WeaponsModule.h"

#include <memory>
#include <optional>

#include "engine/io/Reflect.h"
#include "engine/scene/LaunchDefaults.h"
#include "engine/scene/Runtime.h"
#include "game/GameModule.h"
#include "kit/PlayerRules.h"
#include "kit/WeaponRules.h"
#include "weapons/AmmoCounter.h"
#include "weapons/HitMarker.h"
#include "weapons/KillEnemey.h"
#include "weapons/KillMessage.h"
#include "weapons/KillRules.h"
#include "weapons/ScopeOverlay.h"
#include "weapons/SliderButton.h"
#include "weapons/SliderZoom.h"
#include "weapons/StoreGunCard.h"
#include "weapons/ZoomSliderEnabled.h"
#include "weapons/Zoomhold.h"
#include "weapons/coinsound.h"
#include "weapons/game_play.h"
#include "weapons/storescreen.h"

namespace {

class HuntWeaponRules final : public WeaponRules {
public:
    void triggerPulled(WeaponBehavior& weapon) override { killrules::triggerPulled(weapon); }
    void hit(WeaponBehavior& weapon, const engine::RaycastHit& hit,
             engine::Vec3 direction) override {
        killrules::hit(weapon, hit, direction);
    }
    void complete(WeaponBehavior& weapon) override { killrules::complete(weapon); }
};

// The game's player rules, and the scope view following the zoom button.
class ScopePlayerRules final : public PlayerRules {
public:
    // Takes ownership of the wrapped rules, which must not be null: the calls below use game_
    // without a check.
    explicit ScopePlayerRules(std::unique_ptr<PlayerRules> game) : game_(std::move(game)) {}
    void killed(FPSPlayer& player) override { game_->killed(player); }
    void damaged(FPSPlayer& player, float amount, std::optional<engine::Vec3> fromWorld) override {
        game_->damaged(player, amount, fromWorld);
    }
    void zoomToggled(FPSPlayer& player, bool zoomed) override {
        // Set before the call goes on, so the wrapped rules already see the new state;
        // ZoomSliderEnabled and ScopeOverlay read the flag in their updates.
        ZoomSliderEnabled::isZoomSliderOn = zoomed;
        game_->zoomToggled(player, zoomed);
    }

private:
    std::unique_ptr<PlayerRules> game_;
};

// Statics outlive a runtime, so a count or scope state left from an earlier one would carry over
// without this.
void restoreWeaponsLaunchDefaults() {
    KillEnemey::KillEnmey = 0;
    ZoomSliderEnabled::isZoomSliderOn = false;
}

}  // namespace

void registerWeaponsTypes() {
    registerGameTypes();
    // A local static is initialised once per process, so repeated calls run the registrations
    // below one time only; registerGameTypes() is outside it and runs on every call.
    static const bool done = [] {
        engine::registerLaunchDefaults(restoreWeaponsLaunchDefaults);
        engine::registerComponent<KillEnemey>("KillEnemey");
        engine::registerComponent<HitMarker>("HitMarker");
        engine::registerComponent<KillMessage>("KillMessage");
        engine::registerComponent<AmmoCounter>("AmmoCounter");
        engine::registerComponent<storescreen>("storescreen");
        engine::registerComponent<coinsound>("coinsound");
        engine::registerComponent<StoreGunCard>("StoreGunCard");
        engine::registerComponent<game_play>("game_play");
        engine::registerComponent<ZoomSliderEnabled>("ZoomSliderEnabled");
        engine::registerComponent<Zoomhold>("Zoomhold");
        engine::registerComponent<SliderZoom>("SliderZoom");
        engine::registerComponent<SliderButton>("SliderButton");
        engine::registerComponent<ScopeOverlay>("ScopeOverlay");
        return true;
    }();
    (void)done;
}

void installWeaponsServices(engine::Runtime& runtime) {
    // Whatever player rules the runtime has (the game's, or a test's own) go on working
    // under the scope's, whichever module was installed first.
    std::unique_ptr<PlayerRules> rules = runtime.takeService<PlayerRules>();
    if (!rules) rules = makeHuntPlayerRules();
    // Wrapping only when the outermost rules are not already a ScopePlayerRules keeps a second
    // install from stacking one wrapper on another.
    if (!dynamic_cast<ScopePlayerRules*>(rules.get()))
        rules = std::make_unique<ScopePlayerRules>(std::move(rules));
    // Under the kit's type, which is what the player looks the rules up by.
    runtime.addService<PlayerRules>(std::move(rules));
    installGameRules(runtime);
    // Under the kit's type, which is what the gun looks the rules up by.
    if (!runtime.service<WeaponRules>())
        runtime.addService<WeaponRules>(std::make_unique<HuntWeaponRules>());
}
