#include "weapons/WeaponsModule.h"

#include <memory>

#include "engine/io/Reflect.h"
#include "engine/scene/LaunchDefaults.h"
#include "engine/scene/Runtime.h"
#include "game/GameModule.h"
#include "kit/WeaponRules.h"
#include "weapons/AmmoCounter.h"
#include "weapons/HitMarker.h"
#include "weapons/KillEnemey.h"
#include "weapons/KillMessage.h"
#include "weapons/KillRules.h"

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

void restoreWeaponsLaunchDefaults() { KillEnemey::KillEnmey = 0; }

}  // namespace

void registerWeaponsTypes() {
    registerGameTypes();
    static const bool done = [] {
        engine::registerLaunchDefaults(restoreWeaponsLaunchDefaults);
        engine::registerComponent<KillEnemey>("KillEnemey");
        engine::registerComponent<HitMarker>("HitMarker");
        engine::registerComponent<KillMessage>("KillMessage");
        engine::registerComponent<AmmoCounter>("AmmoCounter");
        return true;
    }();
    (void)done;
}

void installWeaponsServices(engine::Runtime& runtime) {
    installGameRules(runtime);
    // Under the kit's type, which is what the gun looks the rules up by.
    if (!runtime.service<WeaponRules>())
        runtime.addService<WeaponRules>(std::make_unique<HuntWeaponRules>());
}
