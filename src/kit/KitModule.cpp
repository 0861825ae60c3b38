/*
 * Ties the kit's component classes to the names scene files use, and gives the engine a function
 * that resets the kit's statics.
 */
#include "kit/KitModule.h"

#include "engine/io/Reflect.h"
#include "engine/scene/LaunchDefaults.h"
#include "kit/FPSPlayer.h"
#include "kit/FPSRigidBodyWalker.h"
#include "kit/PlayerWeapons.h"
#include "kit/TouchButton.h"
#include "kit/TouchControlsVisibility.h"
#include "kit/TouchStick.h"
#include "kit/WeaponBehavior.h"

namespace {

// Statics outlive a runtime: without this a fresh one would start with the last one's instances
// and death count.
void restoreKitLaunchDefaults() {
    FPSPlayer::instance = nullptr;
    WeaponBehavior::instance = nullptr;
    WeaponBehavior::DieCount = 0;
    PlayerWeapons::instance = nullptr;
}

}  // namespace

void registerKitTypes() {
    // A local static's initialiser runs once, even when first calls race, so later calls register
    // nothing again.
    static const bool done = [] {
        engine::registerLaunchDefaults(restoreKitLaunchDefaults);
        engine::registerComponent<FPSPlayer>("FPSPlayer");
        engine::registerComponent<FPSRigidBodyWalker>("FPSRigidBodyWalker");
        engine::registerComponent<WeaponBehavior>("WeaponBehavior");
        engine::registerComponent<PlayerWeapons>("PlayerWeapons");
        engine::registerComponent<TouchButton>("TouchButton");
        engine::registerComponent<TouchStick>("TouchStick");
        engine::registerComponent<TouchControlsVisibility>("TouchControlsVisibility");
        return true;
    }();
    (void)done;
}
