#include "weapons/WeaponsModule.h"

#include "engine/io/Reflect.h"
#include "game/GameModule.h"
#include "kit/WeaponBehavior.h"
#include "weapons/KillEnemey.h"
#include "weapons/KillRules.h"

void registerWeaponsTypes() {
    registerGameTypes();
    static const bool done = [] {
        engine::registerComponent<KillEnemey>("KillEnemey");
        WeaponBehavior::onFire = killrules::triggerPulled;
        WeaponBehavior::onHit = killrules::hit;
        WeaponBehavior::onComplete = killrules::complete;
        return true;
    }();
    (void)done;
}

void resetWeaponsStateForTests() {
    resetGameStateForTests();
    KillEnemey::KillEnmey = 0;
}
