#include "kit/KitModule.h"

#include "engine/io/Reflect.h"
#include "kit/FPSPlayer.h"
#include "kit/WeaponBehavior.h"

void registerKitTypes() {
    static const bool done = [] {
        engine::registerComponent<FPSPlayer>("FPSPlayer");
        engine::registerComponent<WeaponBehavior>("WeaponBehavior");
        return true;
    }();
    (void)done;
}

void resetKitStateForTests() {
    FPSPlayer::instance = nullptr;
    WeaponBehavior::instance = nullptr;
    WeaponBehavior::DieCount = 0;
}
